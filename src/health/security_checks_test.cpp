/*
 * Checks the decision functions against tables of inputs and expected records, without touching a
 * registry or system files. Each table test loops over its rows, calls one decision function and
 * compares the result field by field. The exact sentences are compared too, so a change of wording
 * in the code needs the same change here.
 */
#include "health/security_checks.h"
#include "platform/system_words.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(SecurityChecks, DefenderProcessMatchesTheWholeNameIgnoringCase) {
  EXPECT_TRUE(defender_process_running({"explorer.exe", "msmpeng.EXE"}));
  EXPECT_TRUE(defender_process_running({"MsMpEng.exe"}));
  // Near misses: a longer name, a prefix and a missing extension. A substring or prefix search
  // would wrongly accept some of them.
  EXPECT_FALSE(defender_process_running({"MsMpEngCP.exe", "xMsMpEng.exe", "MsMpEng"}));
  EXPECT_FALSE(defender_process_running({}));
}

// Covers the value as zero, nonzero and unreadable. The rows with 0 show that the process flag
// does not alter a readable value, and 0x01000000 shows that the whole number is tested, not just
// its low byte.
TEST(SecurityChecks, DefenderTable) {
  struct Case {
    std::optional<std::uint32_t> value;
    bool running;
    SecurityStatus expected;
  };
  // The last row takes its sentence from system_words(), as the code does, so the test holds
  // whatever wording that returns.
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
        std::string(system_words().antivirusUnknown)}},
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
  // The third variable has no initializer and is therefore an empty optional, standing for an
  // unreadable profile.
  const std::optional<bool> on = true, off = false, none;
  struct Case {
    std::optional<bool> domain, priv, pub;
    const char* status;
    std::string detail;
  };
  // The rows with one, two and three disabled profiles pin the count in the text. The first guards
  // against "ok" when nothing was read, and the last shows that one readable, enabled profile is
  // enough for "ok".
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
    // The profiles must come back as given, with empty ones still empty rather than turned into
    // false.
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
    std::string detail;
  };
  // The first three rows hold the signal fixed and vary the start type: verdict and text stay the
  // same while the enabled field follows the type. Start type 0 is a real value and must not be
  // confused with an unreadable one.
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
    // The pending flag mirrors the signal in every row, including the one where the service state
    // is unknown.
    EXPECT_EQ(u.pendingReboot, c.signal);
    EXPECT_EQ(u.serviceEnabled, c.enabled);
    EXPECT_EQ(u.detail, c.detail);
  }
}

// The enabled column is compared with all three profile fields, since the single state is copied
// into each. Both "unknown" rows leave them empty but differ in text: one has a firewall with an
// unreadable state, the other has no firewall.
TEST(SecurityChecks, FirewallFromTheSystemsOwnConfiguration) {
  const struct {
    FirewallFacts facts;
    const char* status;
    std::optional<bool> enabled;
    const char* detail;
  } cases[] = {
      {{"ufw", true}, "ok", true,
       "ufw is enabled in its configuration. Linux has one firewall state, so all three profiles show it."},
      {{"firewalld", false}, "attention", false,
       "firewalld is disabled in its configuration. Linux has one firewall state, so all three profiles show it."},
      {{"ufw", std::nullopt}, "unknown", std::nullopt,
       "ufw is installed, but Orvane could not read whether it is enabled."},
      {{"", std::nullopt}, "unknown", std::nullopt,
       "Neither ufw nor firewalld is installed, so Orvane cannot tell whether a firewall protects this PC."},
  };
  for (const auto& c : cases) {
    const auto f = firewall_status_from(c.facts);
    EXPECT_EQ(f.status, c.status);
    EXPECT_EQ(f.detail, c.detail);
    EXPECT_EQ(f.domainEnabled, c.enabled);
    EXPECT_EQ(f.privateEnabled, c.enabled);
    EXPECT_EQ(f.publicEnabled, c.enabled);
  }
}

// The restart rows cover an empty package list, a short one and one over the limit of five, where
// 7 - 5 leaves "2 more". They also vary the automatic update setting, which must not change the
// "attention" verdict.
TEST(SecurityChecks, UpdateFromTheSystemsOwnFiles) {
  const struct {
    UpdateFacts facts;
    const char* status;
    const char* detail;
  } cases[] = {
      {{true, {}, true}, "attention", "A restart is needed to finish installing updates (/var/run/reboot-required)."},
      {{true, {"libc6", "linux-image-amd64"}, std::nullopt}, "attention",
       "A restart is needed to finish installing updates (/var/run/reboot-required) for libc6, linux-image-amd64."},
      {{true, {"a", "b", "c", "d", "e", "f", "g"}, false}, "attention",
       "A restart is needed to finish installing updates (/var/run/reboot-required) for a, b, c, d, e and 2 more."},
      {{false, {}, std::nullopt}, "unknown",
       "No restart is pending, but Orvane could not read APT's automatic update settings."},
      {{false, {}, false}, "attention",
       "No restart is pending, but automatic updates are off (APT's Unattended-Upgrade setting or the "
       "apt-daily-upgrade timer)."},
      {{false, {}, true}, "ok",
       "No restart is pending and automatic updates are on (APT's Unattended-Upgrade setting and the "
       "apt-daily-upgrade timer)."},
  };
  for (const auto& c : cases) {
    const auto u = update_status_from(c.facts);
    EXPECT_EQ(u.status, c.status);
    EXPECT_EQ(u.pendingReboot, c.facts.restartRequired);
    // The setting is passed through in every branch, so an unread one stays empty even when a
    // restart is pending.
    EXPECT_EQ(u.serviceEnabled, c.facts.automaticUpdates);
    EXPECT_EQ(u.detail, c.detail);
  }
}

}  // namespace
}  // namespace orvane
