#include "health/security_checks.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(SecurityChecks, DefenderProcessMatchesTheWholeNameIgnoringCase) {
  EXPECT_TRUE(defender_process_running({"explorer.exe", "msmpeng.EXE"}));
  EXPECT_TRUE(defender_process_running({"MsMpEng.exe"}));
  EXPECT_FALSE(defender_process_running({"MsMpEngCP.exe", "xMsMpEng.exe", "MsMpEng"}));
  EXPECT_FALSE(defender_process_running({}));
}

TEST(SecurityChecks, DefenderTable) {
  struct Case {
    std::optional<std::uint32_t> value;
    bool running;
    SecurityStatus expected;
  };
  const std::vector<Case> cases = {
      {0u, false, {"ok", "Microsoft Defender", true, "Microsoft Defender real-time protection appears enabled."}},
      {0u, true, {"ok", "Microsoft Defender", true, "Microsoft Defender real-time protection appears enabled."}},
      {1u, true, {"attention", "Microsoft Defender", false, "Microsoft Defender real-time protection appears disabled."}},
      {0x01000000u, false,
       {"attention", "Microsoft Defender", false, "Microsoft Defender real-time protection appears disabled."}},
      {std::nullopt, true,
       {"ok", "Microsoft Defender", std::nullopt,
        "Microsoft Defender service process is running; real-time registry value was unavailable."}},
      {std::nullopt, false,
       {"unknown", "Unknown", std::nullopt,
        "Orvane could not read Windows Defender status without additional Security Center integration."}},
  };
  for (const auto& c : cases) {
    const auto s = security_status_from(c.value, c.running);
    EXPECT_EQ(s.status, c.expected.status);
    EXPECT_EQ(s.antivirus, c.expected.antivirus);
    EXPECT_EQ(s.realTimeProtection, c.expected.realTimeProtection);
    EXPECT_EQ(s.detail, c.expected.detail);
  }
}

TEST(SecurityChecks, FirewallTable) {
  const std::optional<bool> on = true, off = false, none;
  struct Case {
    std::optional<bool> domain, priv, pub;
    const char* status;
    const char* detail;
  };
  const std::vector<Case> cases = {
      {none, none, none, "unknown", "Orvane could not read Windows Firewall profile registry values."},
      {off, none, none, "attention", "1 readable Windows Firewall profile(s) appear disabled."},
      {on, on, on, "ok", "Readable Windows Firewall profiles appear enabled."},
      {on, off, off, "attention", "2 readable Windows Firewall profile(s) appear disabled."},
      {off, off, off, "attention", "3 readable Windows Firewall profile(s) appear disabled."},
      {none, on, none, "ok", "Readable Windows Firewall profiles appear enabled."},
  };
  for (const auto& c : cases) {
    const auto f = firewall_status_from(c.domain, c.priv, c.pub);
    EXPECT_EQ(f.status, c.status);
    EXPECT_EQ(f.detail, c.detail);
    EXPECT_EQ(f.domainEnabled, c.domain);
    EXPECT_EQ(f.privateEnabled, c.priv);
    EXPECT_EQ(f.publicEnabled, c.pub);
  }
}

TEST(SecurityChecks, UpdateTable) {
  const char* reboot = "Windows has update/reboot-pending registry signals.";
  struct Case {
    bool signal;
    std::optional<std::uint32_t> start;
    const char* status;
    std::optional<bool> enabled;
    const char* detail;
  };
  const std::vector<Case> cases = {
      {true, 2u, "attention", true, reboot},
      {true, 4u, "attention", false, reboot},
      {true, std::nullopt, "attention", std::nullopt, reboot},
      {false, 4u, "attention", false, "Windows Update service appears disabled."},
      {false, 3u, "ok", true, "No update reboot-pending signal was found and Windows Update service is enabled."},
      {false, 0u, "ok", true, "No update reboot-pending signal was found and Windows Update service is enabled."},
      {false, std::nullopt, "unknown", std::nullopt,
       "No reboot-pending signal was found, but Windows Update service status was unavailable."},
  };
  for (const auto& c : cases) {
    const auto u = update_status_from(c.signal, c.start);
    EXPECT_EQ(u.status, c.status);
    EXPECT_EQ(u.pendingReboot, c.signal);
    EXPECT_EQ(u.serviceEnabled, c.enabled);
    EXPECT_EQ(u.detail, c.detail);
  }
}

}  // namespace
}  // namespace orvane
