#include <gtest/gtest.h>

#include "platform/registry.h"

namespace orvane {
namespace {

// Linux has no registry: every key is missing, so every Part's failure path answers.
TEST(SystemRegistryLinux, EveryKeyIsMissing) {
  const Registry system;
  for (auto root : {RegistryRoot::current_user, RegistryRoot::local_machine}) {
    EXPECT_EQ(open_key(system, root, u"Software\\Microsoft\\Windows\\CurrentVersion\\Run", kKeyRead).error,
              kErrorFileNotFound);
    EXPECT_EQ(create_key(system, root, u"Software\\Orvane", kKeyAllAccess).error, kErrorFileNotFound);
  }
}

}  // namespace
}  // namespace orvane
