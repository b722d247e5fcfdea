// The disk health query through the stand-in powershell.exe that the tests put where the
// system's own one lives.
#include "health/disk_health.h"

#include <gtest/gtest.h>

#include "platform/child_process.h"
#include "platform/win32/fake_powershell.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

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
    // Two full stops are expected: one belongs to the message, the other closes the sentence once
    // the line break is trimmed.
    EXPECT_EQ(query_disk_health().detail, "Windows CIM disk health query failed: Get-CimInstance : Access is denied..");
  }
  {
    // Unset: prints nothing and exits 0, as Wine's own stub does.
    const auto h = query_disk_health();
    EXPECT_EQ(h.status, "unknown");
    EXPECT_EQ(h.detail, "Disk health output could not be parsed.");
  }
}

// In "where" mode the child reports the path it was started from as the disk's model, so the
// entry's name tells which executable really ran.
TEST(DiskHealthQuery, AsksTheSystemsPowerShellNeverOnePlantedNearby) {
  FakePowerShell ps("where");
  ASSERT_TRUE(ps.installed);
  const std::string system = system_powershell();
  ASSERT_TRUE(system.ends_with("\\WindowsPowerShell\\v1.0\\powershell.exe")) << system;
  // A powershell.exe in the current folder and first on PATH, as a hostile neighbour would plant it.
  wchar_t temp[MAX_PATH];
  // GetTempPathW returns a path that ends in a backslash, so the folder name can follow directly.
  const std::wstring planted = std::wstring(temp, GetTempPathW(MAX_PATH, temp)) + L"orvane-planted";
  CreateDirectoryW(planted.c_str(), nullptr);
  ASSERT_TRUE(CopyFileW(widen(system).c_str(), (planted + L"\\powershell.exe").c_str(), FALSE));
  wchar_t before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  SetCurrentDirectoryW(planted.c_str());
  std::wstring path(32768, L'\0');
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size())));
  SetEnvironmentVariableW(L"PATH", (planted + L";" + path).c_str());
  const auto h = query_disk_health();
  // Everything is put back before the first check on the result, since a failed ASSERT leaves the
  // test at once and later tests share this process. The current folder has to change before the
  // planted one can be removed, and the file has to go first because RemoveDirectoryW takes only
  // empty folders.
  SetEnvironmentVariableW(L"PATH", path.c_str());
  SetCurrentDirectoryW(before);
  DeleteFileW((planted + L"\\powershell.exe").c_str());
  RemoveDirectoryW(planted.c_str());
  ASSERT_EQ(h.disks.size(), 1u) << h.detail;
  // TRUE makes the comparison ignore case, as Windows paths may differ in case and still name one
  // file.
  EXPECT_EQ(CompareStringOrdinal(widen(h.disks[0].name).c_str(), -1, widen(system).c_str(), -1, TRUE), CSTR_EQUAL)
      << h.disks[0].name;
}

TEST(DiskHealthQuery, AMissingProgramMeansCimWasUnavailable) {
  EXPECT_EQ(disk_health_from_run(run_child("orvane-no-such-program.exe", {}, 10s)).detail,
            "PowerShell/CIM was unavailable, so disk health could not be read.");
}

}  // namespace
}  // namespace orvane
