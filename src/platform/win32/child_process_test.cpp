// Real children under Windows, through the stand-in powershell.exe that the tests put where
// the system's own one lives: the command line it receives, its time limit.
#include "platform/child_process.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/win32/command_line.h"
#include "platform/win32/fake_powershell.h"
#include "platform/win32/wide_text.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

TEST(ChildProcess, ArgumentsArriveExactlyAsGiven) {
  FakePowerShell ps("args");
  ASSERT_TRUE(ps.installed);
  const std::vector<std::string> args = {"-NoProfile", "two words", "quote\"inside", "trailing\\", "back\\\\\"slash",
                                         "", "Get-CimInstance Win32_DiskDrive | Select-Object Model,Status",
                                         "caf\xC3\xA9"};
  const auto run = run_child(system_powershell(), args, 10s);
  ASSERT_EQ(run.ending, ChildEnding::exited);
  EXPECT_EQ(run.exitCode, 0u);
  std::string expected;
  for (const auto& a : args) expected += a + "\n";
  EXPECT_EQ(run.out, expected);
}

TEST(ChildProcess, CommandLineRoundTripsThroughTheSystemParser) {
  const std::vector<std::string> args = {"prog.exe", "a", "b c", "\"", "\\\"", "x\\\\", "", "\t", "a\\b\\\\c"};
  const std::wstring line = widen(windows_command_line(args));
  int count = 0;
  wchar_t** parsed = CommandLineToArgvW(line.c_str(), &count);
  ASSERT_NE(parsed, nullptr);
  ASSERT_EQ(count, static_cast<int>(args.size()));
  for (int i = 1; i < count; ++i) EXPECT_EQ(narrow(parsed[i]), args[static_cast<std::size_t>(i)]) << i;
  LocalFree(parsed);
}

// A child that lingers must not hold pipes it was never meant to have, such as our own
// caller's output: only its three standard handles go with it.
TEST(ChildProcess, ChildInheritsOnlyItsStandardHandles) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  const HANDLE event = CreateEventW(&inheritable, TRUE, TRUE, nullptr);
  ASSERT_NE(event, nullptr);
  FakePowerShell ps("holds:" + std::to_string(reinterpret_cast<std::uintptr_t>(event)));
  ASSERT_TRUE(ps.installed);
  const auto run = run_child(system_powershell(), {}, 10s);
  CloseHandle(event);
  ASSERT_EQ(run.ending, ChildEnding::exited);
  EXPECT_EQ(run.out, "not held");
}

TEST(ChildProcess, HangingChildIsEndedAtItsLimit) {
  FakePowerShell ps("hang");
  ASSERT_TRUE(ps.installed);
  const auto started = std::chrono::steady_clock::now();
  const auto run = run_child(system_powershell(), {}, 500ms);
  EXPECT_EQ(run.ending, ChildEnding::timed_out);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

TEST(ChildProcess, MissingProgramIsNotStarted) {
  EXPECT_EQ(run_child("orvane-no-such-program.exe", {}, 10s).ending, ChildEnding::not_started);
}

}  // namespace
}  // namespace orvane
