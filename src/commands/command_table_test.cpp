/*
 * Checks how commands are looked up, run and refused: run_command answers nullopt for an unknown
 * name, and a reply whose ok is false for a known command that fails. The tests of the slow
 * readings plug a blocking reader into the Backend's SlowReadingsCache and hold it with a promise,
 * so the test itself picks the moment a query ends. The promise and its future are declared before
 * the Backend because the blocking reader captures by reference and must not outlive them. The
 * last test covers the lock around the shared metrics.
 */
#include "commands/command_table.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(CommandTable, RecognisesExactlyTheEightCommands) {
  EXPECT_EQ(command_names(), (std::vector<std::string_view>{"get_metrics", "get_processes", "get_system_info",
                                                            "get_hardware_status", "get_startup_apps",
                                                            "analyze_system", "set_startup_app_enabled",
                                                            "end_task"}));
  Backend backend;
  // Lookup is exact: a change of case or one trailing blank makes a name unknown, with no trimming
  // or folding.
  for (const char* name : {"GET_METRICS", "get_metrics ", "", "kill"}) {
    EXPECT_FALSE(run_command(backend, name, "{}").has_value()) << name;
  }
  EXPECT_EQ(command_not_found("kill"), "command kill not found");
}

TEST(CommandTable, FirstFailingArgumentInTableOrderWins) {
  Backend backend;
  const auto both_missing = run_command(backend, "set_startup_app_enabled", "{}");
  ASSERT_TRUE(both_missing);
  EXPECT_FALSE(both_missing->ok);
  EXPECT_EQ(both_missing->payload,
            "invalid args `id` for command `set_startup_app_enabled`: command set_startup_app_enabled missing "
            "required key id");
  // The id is valid here, so checking moves on to `enabled`; the number 1 is not taken as true.
  const auto bad_enabled = run_command(backend, "set_startup_app_enabled", R"({"id":"hkcu:x","enabled":1})");
  EXPECT_EQ(bad_enabled->payload,
            "invalid args `enabled` for command `set_startup_app_enabled`: invalid type: integer `1`, expected a "
            "boolean");
  const auto pid = run_command(backend, "end_task", R"({"pid":"12"})");
  EXPECT_EQ(pid->payload, "invalid args `pid` for command `end_task`: invalid type: string \"12\", expected u32");
}

TEST(CommandTable, AnythingACommandThrowsBecomesItsInternalErrorSentence) {
  // The first body is the control. The others throw an exception object, an int and a string
  // literal, so catching std::exception alone would not pass, and "boom" must not reach the reply.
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

// A disk health query that hangs (as a stuck child would) from its second run on, until the
// test lets it go.
TEST(CommandTable, AHangingHealthQueryDelaysNoCommand) {
  using namespace std::chrono_literals;
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::atomic<int> queries = 0;
  Backend backend{.slow = SlowReadingsCache({[] { return TempEstimate{"available", 1, 1, 0, "walked"}; },
                                             [&] {
                                               // The first run returns at once so that the cache
                                               // can fill; the second blocks until the release.
                                               if (++queries > 1) released.wait();
                                               return DiskHealth{"ok", {}, "queried"};
                                             },
                                             0s})};
  backend.metrics.state = make_metrics_state();
  // Brings in the first readings while the disk query still answers, so the later hang can only
  // hit a refresh.
  ASSERT_TRUE(run_command(backend, "get_system_info", "")->ok);
  for (const char* name : {"get_system_info", "get_metrics", "analyze_system", "get_hardware_status", "get_processes"}) {
    auto answer = std::async(std::launch::async, [&] { return run_command(backend, name, ""); });
    const bool prompt = answer.wait_for(20s) == std::future_status::ready;
    // The release must come before the assertion: a failing ASSERT leaves the test, and the future
    // of std::async waits in its destructor for a command that would otherwise stay stuck.
    if (!prompt) release.set_value();
    ASSERT_TRUE(prompt) << name;
    EXPECT_TRUE(answer.get()->ok) << name;
  }
  release.set_value();
  backend.slow.wait_idle();
  // One filling run and one hanging run: five more commands started no further query while the
  // second was still out.
  EXPECT_EQ(queries, 2);
}

TEST(CommandTable, OnlyTheSlowReadersWaitAndOnlyUntilTheFirstReadings) {
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  Backend backend{.slow = SlowReadingsCache({[&] {
                                               released.wait();
                                               return TempEstimate{"available", 1, 1, 0, "walked"};
                                             },
                                             [] { return DiskHealth{"ok", {}, "queried"}; }})};
  // This has to return while the temperature reader is still blocked, or the thread would never
  // reach the release below.
  backend.slow.prefetch();
  const std::vector<std::string_view> slow = {"get_system_info", "get_hardware_status", "analyze_system"};
  for (const auto name : command_names()) {
    const bool reads_slow = std::find(slow.begin(), slow.end(), name) != slow.end();
    EXPECT_EQ(command_would_wait(backend, name), reads_slow) << name;
  }
  EXPECT_FALSE(command_would_wait(backend, "no_such_command"));
  release.set_value();
  backend.slow.latest();
  for (const auto name : command_names()) EXPECT_FALSE(command_would_wait(backend, name)) << name;
}

TEST(SharedMetricsLock, AFailureInsideThePoisonsItForEveryLaterUser) {
  SharedMetrics shared;
  // The exception still reaches the caller; the lock only records that it passed through.
  EXPECT_THROW(with_metrics(shared, [](MetricsState&) -> int { throw std::runtime_error("boom"); }),
               std::runtime_error);
  EXPECT_TRUE(shared.poisoned);
  bool ran = false;
  // The callback returns a plain int, yet the result can also hold a Failure, which is how a
  // poisoned lock reports that it skipped the callback.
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
