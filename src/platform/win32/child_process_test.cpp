// Real children under Windows: the disk health query through the stand-in powershell.exe that
// the test build puts first on the search path, and the command line it receives.
#include "platform/child_process.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "health/disk_health.h"
#include "platform/win32/command_line.h"
#include "platform/win32/wide_text.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

// Chooses what the stand-in powershell.exe does for the length of one test.
struct FakePowerShell {
  explicit FakePowerShell(const std::string& mode) {
    SetEnvironmentVariableW(L"ORVANE_FAKE_POWERSHELL", widen(mode).c_str());
  }
  ~FakePowerShell() { SetEnvironmentVariableW(L"ORVANE_FAKE_POWERSHELL", nullptr); }
};

TEST(DiskHealthQuery, ReadsWhatPowerShellPrints) {
  {
    FakePowerShell ps("print:{\"Model\":\"Fake NVMe\",\"Status\":\"OK\"}\r\n");
    const auto h = query_disk_health();
    EXPECT_EQ(h.status, "ok");
    ASSERT_EQ(h.disks.size(), 1u);
    EXPECT_EQ(h.disks[0].name, "Fake NVMe");
  }
  {
    FakePowerShell ps("print:[{\"Model\":\"A\",\"Status\":\"OK\"},{\"Model\":\"B\",\"Status\":\"Pred Fail\"}]");
    const auto h = query_disk_health();
    EXPECT_EQ(h.status, "attention");
    EXPECT_EQ(h.disks.size(), 2u);
  }
  {
    FakePowerShell ps("print:null");
    EXPECT_EQ(query_disk_health().detail, "No disk health records were returned by CIM.");
  }
}

TEST(DiskHealthQuery, FailuresBecomeTheirSentences) {
  {
    FakePowerShell ps("fail:");
    EXPECT_EQ(query_disk_health().detail, "Windows CIM disk health query failed.");
  }
  {
    FakePowerShell ps("fail:Get-CimInstance : Access is denied.\r\n");
    EXPECT_EQ(query_disk_health().detail, "Windows CIM disk health query failed: Get-CimInstance : Access is denied..");
  }
  {
    // Unset: prints nothing and exits 0, as Wine's own stub does.
    const auto h = query_disk_health();
    EXPECT_EQ(h.status, "unknown");
    EXPECT_EQ(h.detail, "Disk health output could not be parsed.");
  }
}

TEST(ChildProcess, ArgumentsArriveExactlyAsGiven) {
  FakePowerShell ps("args");
  const std::vector<std::string> args = {"-NoProfile", "two words", "quote\"inside", "trailing\\", "back\\\\\"slash",
                                         "", "Get-CimInstance Win32_DiskDrive | Select-Object Model,Status",
                                         "caf\xC3\xA9"};
  const auto run = run_child("powershell.exe", args, 10s);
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

TEST(ChildProcess, HangingChildIsEndedAtItsLimit) {
  FakePowerShell ps("hang");
  const auto started = std::chrono::steady_clock::now();
  const auto run = run_child("powershell.exe", {}, 500ms);
  EXPECT_EQ(run.ending, ChildEnding::timed_out);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

TEST(ChildProcess, MissingProgramIsNotStarted) {
  EXPECT_EQ(run_child("orvane-no-such-program.exe", {}, 10s).ending, ChildEnding::not_started);
  EXPECT_EQ(disk_health_from_run(run_child("orvane-no-such-program.exe", {}, 10s)).detail,
            "PowerShell/CIM was unavailable, so disk health could not be read.");
}

}  // namespace
}  // namespace orvane
