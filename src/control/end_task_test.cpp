/*
 * Checks the parts of ending a process that give the same outcome on both systems: how names are
 * normalised, which refusal reason is chosen, how messages are worded, and two ways end_task fails
 * before it kills anything. The pure functions are driven by tables of cases, so a new case is a
 * new row. Expected texts that name the platform go through on_this_system, so one row can serve
 * both.
 */
#include "control/end_task.h"
#include "platform/system_words_testing.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// White space here includes multi-byte characters: C2 A0 and E3 80 80 have to be removed as whole
// UTF-8 sequences. The first literal is split after \xA0 because the D of DWM is a hex digit and
// would otherwise become part of the escape.
TEST(ProtectionKey, TrimsWhiteSpaceAndLowerCasesAsciiOnly) {
  const struct {
    std::string_view name, key;
  } cases[] = {
      {"  SvcHost.EXE\t\r\n", "svchost.exe"},
      {"\xC2\xA0" "DWM.exe" "\xE3\x80\x80", "dwm.exe"},  // no-break and ideographic spaces
      {"Memory  Compression", "memory  compression"},     // inner blanks stay
      {"\xC3\x84PP.EXE", "\xC3\x84pp.exe"},                // Ä is not ASCII: unchanged
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(protection_key(c.name), c.key) << c.name;
}

// Each row isolates a check or sets two against each other. Pid 4 is refused even with the
// harmless name notepad.exe, and pid 4242 named svchost.exe gets the "itself" reason, so the
// own-pid check comes before the name check. Names are compared by key but quoted as given: "
// ORVANE_TESTS " matches, and its trailing blank leaves two spaces before "is".
TEST(RefusalReason, FirstApplyingCheckGivesTheReasonWithTheNameAsReported) {
  const OwnIdentity self{4242, "orvane_tests"};
  const struct {
    std::uint32_t pid;
    std::string_view name;
    ProcessStanding standing;
    std::optional<std::string> reason;
  } cases[] = {
      {4, "notepad.exe", {}, on_this_system("notepad.exe is owned by {system}")},
      {0, "System Idle Process", {}, on_this_system("System Idle Process is owned by {system}")},
      {1, "init", {true, false}, on_this_system("init is owned by {system}")},
      {4242, "svchost.exe", {}, "that is Orvane itself"},
      {6000, "WebKitWebProcess", {false, true}, "that is Orvane itself"},
      {6001, "WebKitNetworkProcess", {false, true}, "that is Orvane itself"},
      {6002, " msedgewebview2.EXE", {false, true}, "that is Orvane itself"},
      {6003, "WebKitWebProcess", {}, std::nullopt},  // another program's web view
      {6004, "sleep", {false, true}, std::nullopt},  // a child that is no web view
      {5000, " ORVANE_TESTS ", {}, on_this_system(" ORVANE_TESTS  is a protected {system} or Orvane process")},
      {5000, "  SVCHOST.exe ", {}, on_this_system("  SVCHOST.exe  is a protected {system} or Orvane process")},
      {5000, "Orvane.exe", {}, on_this_system("Orvane.exe is a protected {system} or Orvane process")},
      {5000, "memory compression", {}, on_this_system("memory compression is a protected {system} or Orvane process")},
      {5000, "my-svchost.exe", {}, std::nullopt},
      {5000, "svchost.exe.bak", {}, std::nullopt},
      {5000, "svchost", {}, std::nullopt},
      {5000, "orvane_tests2", {}, std::nullopt},
      {5000, "\xD0\x85YSTEM", {}, std::nullopt},  // Cyrillic DZE looks like S but is not
      {5000, "notepad.exe", {}, std::nullopt},
  };
  // The pid and name are streamed because a failure inside the loop would not otherwise tell which
  // row broke.
  for (const auto& c : cases) {
    EXPECT_EQ(refusal_reason(c.pid, c.name, c.standing, self), c.reason) << c.pid << " " << c.name;
  }
}

// An unknown own name must match nothing, so orvane_tests passes. The fixed list does not depend
// on it, so lsass.exe is still refused.
TEST(RefusalReason, WithoutAnExecutablePathTheNameCheckIsSkipped) {
  const OwnIdentity self{4242, std::nullopt};
  EXPECT_EQ(refusal_reason(5000, "orvane_tests", {}, self), std::nullopt);
  EXPECT_TRUE(refusal_reason(5000, "lsass.exe", {}, self));
}

TEST(RefusalMessage, IsOneSentence) {
  EXPECT_EQ(refusal_message("that is Orvane itself"),
            "protected process: that is Orvane itself, so Orvane will not end it.");
}

// Denied access is worded by step, a vanished process reads the same at either step, and other
// faults show the code. The code 4294967295 is the largest 32-bit value and must print unsigned,
// not as -1.
TEST(KillFailureMessage, EachStepAndFaultHasItsSentence) {
  using platform::KillFault;
  using platform::KillStep;
  const struct {
    platform::KillError error;
    std::string_view message;
  } cases[] = {
      {{KillStep::open, KillFault::access_denied, 5},
       "access denied: {system} would not allow Orvane to end this process. Try closing it normally, or run Orvane "
       "as administrator if you trust the process."},
      {{KillStep::open, KillFault::not_found, 87}, "process not found: it may have already closed."},
      {{KillStep::open, KillFault::other, 1450},
       "failed kill: {system} could not open the process for ending (error 1450)."},
      {{KillStep::terminate, KillFault::access_denied, 5}, "access denied: {system} blocked ending this process."},
      {{KillStep::terminate, KillFault::not_found, 87}, "process not found: it may have already closed."},
      {{KillStep::terminate, KillFault::other, 4294967295u},
       "failed kill: {system} could not end this process (error 4294967295)."},
  };
  for (const auto& c : cases) EXPECT_EQ(kill_failure_message(c.error), on_this_system(c.message)) << c.error.code;
}

// An exception thrown inside with_metrics reaches the caller and also poisons the state for later
// users. The test passes its own pid on purpose: if a protection check ran first, the message
// would be the refusal for Orvane itself.
TEST(EndTask, APoisonedLockFailsBeforeAnyCheck) {
  SharedMetrics shared;
  EXPECT_THROW(with_metrics(shared, [](MetricsState&) -> int { throw std::runtime_error("boom"); }),
               std::runtime_error);
  const auto result = end_task(shared, platform::own_process_id());
  // Stops the test here on success, since std::get would throw if the result held no Failure.
  ASSERT_TRUE(failed(result));
  EXPECT_EQ(std::get<Failure>(result).message,
            "metrics state lock poisoned: poisoned lock: another task failed inside");
}

TEST(EndTask, APidMissingFromTheTableIsNotFound) {
  SharedMetrics shared;
  shared.state = make_metrics_state();
  // Real ids are far below this on both systems (Windows' are multiples of four).
  const auto result = end_task(shared, 4294967295u);
  ASSERT_TRUE(failed(result));
  EXPECT_EQ(std::get<Failure>(result).message, "process not found: it may have already closed.");
}

}  // namespace
}  // namespace orvane
