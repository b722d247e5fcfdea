#include "commands/command_table.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(CommandTable, RecognisesExactlyTheEightCommands) {
  EXPECT_EQ(command_names(), (std::vector<std::string_view>{"get_metrics", "get_processes", "get_system_info",
                                                            "get_hardware_status", "get_startup_apps",
                                                            "analyze_system", "set_startup_app_enabled",
                                                            "end_task"}));
  SharedMetrics shared;
  for (const char* name : {"GET_METRICS", "get_metrics ", "", "kill"}) {
    EXPECT_FALSE(run_command(shared, name, "{}").has_value()) << name;
  }
  EXPECT_EQ(command_not_found("kill"), "command kill not found");
}

TEST(CommandTable, FirstFailingArgumentInTableOrderWins) {
  SharedMetrics shared;
  const auto both_missing = run_command(shared, "set_startup_app_enabled", "{}");
  ASSERT_TRUE(both_missing);
  EXPECT_FALSE(both_missing->ok);
  EXPECT_EQ(both_missing->payload,
            "invalid args `id` for command `set_startup_app_enabled`: command set_startup_app_enabled missing "
            "required key id");
  const auto bad_enabled = run_command(shared, "set_startup_app_enabled", R"({"id":"hkcu:x","enabled":1})");
  EXPECT_EQ(bad_enabled->payload,
            "invalid args `enabled` for command `set_startup_app_enabled`: invalid type: integer `1`, expected a "
            "boolean");
  const auto pid = run_command(shared, "end_task", R"({"pid":"12"})");
  EXPECT_EQ(pid->payload, "invalid args `pid` for command `end_task`: invalid type: string \"12\", expected u32");
}

TEST(CommandTable, AnythingACommandThrowsBecomesItsInternalErrorSentence) {
  const std::function<CommandReply()> bodies[] = {
      [] { return CommandReply{true, "1"}; },
      []() -> CommandReply { throw std::runtime_error("boom"); },
      []() -> CommandReply { throw 42; },
      []() -> CommandReply { throw "text"; },
  };
  EXPECT_TRUE(run_guarded("get_metrics", bodies[0]).ok);
  for (std::size_t i = 1; i < std::size(bodies); ++i) {
    const auto reply = run_guarded("get_metrics", bodies[i]);
    EXPECT_FALSE(reply.ok) << i;
    EXPECT_EQ(reply.payload, "Orvane hit an internal error while running get_metrics.") << i;
  }
}

TEST(SharedMetricsLock, AFailureInsideThePoisonsItForEveryLaterUser) {
  SharedMetrics shared;
  EXPECT_THROW(with_metrics(shared, [](MetricsState&) -> int { throw std::runtime_error("boom"); }),
               std::runtime_error);
  EXPECT_TRUE(shared.poisoned);
  bool ran = false;
  const auto again = with_metrics(shared, [&](MetricsState&) {
    ran = true;
    return 1;
  });
  EXPECT_FALSE(ran);
  EXPECT_EQ(std::get<Failure>(again).message,
            "metrics state lock poisoned: poisoned lock: another task failed inside");
}

}  // namespace
}  // namespace orvane
