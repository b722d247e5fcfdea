#include <gtest/gtest.h>

#include "commands/command_table.h"
#include "control/startup_apps.h"

namespace orvane {
namespace {

// Without a registry every Run list is unreadable, so the list is empty and switching fails
// at the first registry step.
TEST(StartupAppsLinux, ListIsEmptyAndSwitchingCannotReadIt) {
  EXPECT_TRUE(list_startup_apps().empty());
  Backend backend;
  const auto listed = run_command(backend, "get_startup_apps", "");
  ASSERT_TRUE(listed);
  EXPECT_TRUE(listed->ok);
  EXPECT_EQ(listed->payload, "[]");
  const auto switched = run_command(backend, "set_startup_app_enabled", R"({"id":"hkcu:Tool","enabled":false})");
  ASSERT_TRUE(switched);
  EXPECT_FALSE(switched->ok);
  EXPECT_EQ(switched->payload,
            "couldn't read the startup list: The system cannot find the file specified. (os error 2)");
}

}  // namespace
}  // namespace orvane
