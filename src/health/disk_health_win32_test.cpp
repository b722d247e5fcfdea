// The disk health query through the stand-in powershell.exe that the test build puts first on
// the search path.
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
    EXPECT_EQ(query_disk_health().detail, "Windows CIM disk health query failed: Get-CimInstance : Access is denied..");
  }
  {
    // Unset: prints nothing and exits 0, as Wine's own stub does.
    const auto h = query_disk_health();
    EXPECT_EQ(h.status, "unknown");
    EXPECT_EQ(h.detail, "Disk health output could not be parsed.");
  }
}

TEST(DiskHealthQuery, AMissingProgramMeansCimWasUnavailable) {
  EXPECT_EQ(disk_health_from_run(run_child("orvane-no-such-program.exe", {}, 10s)).detail,
            "PowerShell/CIM was unavailable, so disk health could not be read.");
}

}  // namespace
}  // namespace orvane
