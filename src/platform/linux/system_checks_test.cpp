// Firewall and update facts over fixture trees laid out like / (ufw, firewalld, APT, systemd).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/linux/system_check_files.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Owns one fresh directory for its lifetime, so two trees in a test never share files. A copy
// would delete the directory while the original still uses it, so hand it on by reference.
struct RootTree {
  fs::path root;
  RootTree() {
    // mkdtemp writes the unique name over the X's in place, hence a mutable string and data().
    std::string pattern = (fs::temp_directory_path() / "orvane-root-XXXXXX").string();
    root = mkdtemp(pattern.data());
  }
  ~RootTree() {
    // The error_code overload does not throw; an exception leaving a destructor would end the
    // whole test run. Symlinks are removed as links, so their targets outside the tree stay.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // Paths carry no leading slash: root / "/etc/x" would drop root and write to the real system.
  // Existing text is replaced, and the temporary stream closes at the end of the statement, so the
  // next read sees it all.
  void file(const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }
  // The target is stored as plain text and need not exist, but the link's own path must still be
  // free or create_symlink throws.
  void link(const std::string& path, const std::string& target) {
    fs::create_directories((root / path).parent_path());
    fs::create_symlink(target, root / path);
  }
  // Uses the overload without a kept answer, so each call reads the tree anew and a test may
  // change files between two calls.
  FirewallFacts firewall() const { return firewall_facts_under(root.string()); }
  UpdateFacts update() const { return update_facts_under(root.string()); }
};

constexpr const char* kFirewalldWants = "etc/systemd/system/multi-user.target.wants/firewalld.service";
constexpr const char* kTimerWants = "etc/systemd/system/timers.target.wants/apt-daily-upgrade.timer";

// A value other than yes or no, or no ENABLED line, leaves the state unknown, which is not the
// same as off. For the quoted case, dropping the 8 characters of ENABLED= leaves "yes" with its
// quotes, and these are then stripped.
TEST(FirewallFacts, UfwConfigurationDecides) {
  const struct {
    const char* conf;
    std::optional<bool> enabled;
  } cases[] = {
      {"# /etc/ufw/ufw.conf\nENABLED=yes\nLOGLEVEL=low\n", true},
      {"ENABLED=no\n", false},
      {"ENABLED=\"yes\"\n", true},
      {"ENABLED=no\nENABLED=yes\n", true},
      {"LOGLEVEL=low\n", std::nullopt},
      {"ENABLED=maybe\n", std::nullopt},
  };
  for (const auto& c : cases) {
    RootTree t;
    t.file("etc/ufw/ufw.conf", c.conf);
    const auto f = t.firewall();
    // The name depends only on ufw.conf being there, since no firewalld competes in this tree;
    // even ENABLED=maybe is reported as ufw.
    EXPECT_EQ(f.firewall, "ufw") << c.conf;
    EXPECT_EQ(f.enabled, c.enabled) << c.conf;
  }
}

TEST(FirewallFacts, FirewalldByItsBootLinkAndTheEnabledOneWins) {
  RootTree off;
  off.file("etc/firewalld/firewalld.conf", "DefaultZone=public\n");
  EXPECT_EQ(off.firewall().firewall, "firewalld");
  // A missing boot link is a definite false; nullopt would not compare equal to it.
  EXPECT_EQ(off.firewall().enabled, false);

  RootTree on;
  on.file("etc/firewalld/firewalld.conf", "DefaultZone=public\n");
  on.link(kFirewalldWants, "/usr/lib/systemd/system/firewalld.service");
  // Both firewalls are present here: ufw is off and firewalld on, so the ufw branch is passed
  // over. Were both off, ufw would be named.
  on.file("etc/ufw/ufw.conf", "ENABLED=no\n");
  EXPECT_EQ(on.firewall().firewall, "firewalld");
  EXPECT_EQ(on.firewall().enabled, true);

  RootTree masked;
  masked.file("etc/firewalld/firewalld.conf", "");
  masked.link(kFirewalldWants, "/usr/lib/systemd/system/firewalld.service");
  // The boot link stays in place, so only the mask can turn the answer to false.
  masked.link("etc/systemd/system/firewalld.service", "/dev/null");
  EXPECT_EQ(masked.firewall().enabled, false);

  RootTree none;
  EXPECT_EQ(none.firewall().firewall, "");
  // Checks that the optional is empty, not that it holds false: with no firewall found there is no
  // state to report.
  EXPECT_FALSE(none.firewall().enabled);
}

TEST(UpdateFacts, RestartFlagWithItsPackagesOnceEach) {
  RootTree t;
  t.file("var/run/reboot-required", "*** System restart required ***\n");
  // The blank line is skipped and the padded libc6 is trimmed before the duplicate check, so two
  // names remain in order of first appearance.
  t.file("var/run/reboot-required.pkgs", "linux-image-6.1.0-18-amd64\nlibc6\n\n  libc6  \n");
  const auto u = t.update();
  EXPECT_TRUE(u.restartRequired);
  EXPECT_EQ(u.restartPackages, (std::vector<std::string>{"linux-image-6.1.0-18-amd64", "libc6"}));

  RootTree quiet;
  quiet.file("var/run/reboot-required.pkgs", "libc6\n");  // a leftover list without the flag
  EXPECT_FALSE(quiet.update().restartRequired);
  EXPECT_TRUE(quiet.update().restartPackages.empty());
}

// Enable counts as on when unset, Unattended-Upgrade as off, so the first case needs only one
// setting. "yes" does not parse as a number of days and is therefore off.
TEST(UpdateFacts, AutomaticUpdatesNeedTheSettingAndTheTimer) {
  const struct {
    const char* what;
    const char* settings;
    bool timer;
    bool expected;
  } cases[] = {
      {"setting and timer", "APT::Periodic::Unattended-Upgrade \"1\";", true, true},
      {"no timer", "APT::Periodic::Unattended-Upgrade \"1\";", false, false},
      {"setting off", "APT::Periodic::Unattended-Upgrade \"0\";", true, false},
      {"setting unset", "APT::Periodic::Update-Package-Lists \"1\";", true, false},
      {"periodic disabled", "APT::Periodic::Unattended-Upgrade \"1\";\nAPT::Periodic::Enable \"0\";", true, false},
      {"not a number", "APT::Periodic::Unattended-Upgrade \"yes\";", true, false},
  };
  for (const auto& c : cases) {
    RootTree t;
    t.file("etc/apt/apt.conf.d/20auto-upgrades", c.settings);
    if (c.timer) t.link(kTimerWants, "/lib/systemd/system/apt-daily-upgrade.timer");
    // The apt.conf.d folder exists in every case, so a negative answer is false and not nullopt.
    EXPECT_EQ(t.update().automaticUpdates, c.expected) << c.what;
  }
}

TEST(UpdateFacts, LaterFilesOverrideAndLeftoversAreIgnored) {
  RootTree t;
  t.link(kTimerWants, "/lib/systemd/system/apt-daily-upgrade.timer");
  t.file("etc/apt/apt.conf.d/20auto-upgrades", "APT::Periodic::Unattended-Upgrade \"1\";");
  // This name sorts after 20auto-upgrades, so its "0" would win if the file were read. The next
  // one is refused for its '~'.
  t.file("etc/apt/apt.conf.d/20auto-upgrades.dpkg-old", "APT::Periodic::Unattended-Upgrade \"0\";");
  t.file("etc/apt/apt.conf.d/99~backup", "APT::Periodic::Unattended-Upgrade \"0\";");
  EXPECT_EQ(t.update().automaticUpdates, true);
  t.file("etc/apt/apt.conf.d/99local", "APT::Periodic::Unattended-Upgrade \"0\";");
  EXPECT_EQ(t.update().automaticUpdates, false);

  t.link("etc/systemd/system/apt-daily-upgrade.timer", "/dev/null");
  // Emptying 99local brings the "1" of 20auto-upgrades back into force, so the mask alone explains
  // the false below.
  t.file("etc/apt/apt.conf.d/99local", "");
  EXPECT_EQ(t.update().automaticUpdates, false);  // masked timer

  RootTree noApt;
  // Without an apt.conf.d folder the optional stays empty: unknown rather than off.
  EXPECT_FALSE(noApt.update().automaticUpdates);
}

// Kept answers: each step changes the tree in a way the next poll must see (every change
// alters a size, a name or a link, so it shows even within one tick of the file clock), or
// changes nothing and must not be read again.
TEST(KeptFacts, ReadAgainExactlyWhenALookedAtPathChanged) {
  RootTree t;
  t.link(kTimerWants, "/lib/systemd/system/apt-daily-upgrade.timer");
  t.file("etc/apt/apt.conf.d/20auto-upgrades", "APT::Periodic::Unattended-Upgrade \"1\";");
  platform::StampedAnswer<UpdateFacts> kept;
  // No settling time, so files written a moment ago can already be answered from the kept facts.
  kept.settle = {};
  const auto rm = [&t](const char* path) { fs::remove(t.root / path); };
  // The steps share one tree and build on each other, so their order matters. Once 99local is
  // added, its "1" overrides the "00" left in 20auto-upgrades for all later steps.
  const struct {
    const char* what;
    std::function<void()> change;
    bool read;
    bool automatic;
    bool restart;
  } steps[] = {
      {"first poll", [] {}, true, true, false},
      {"nothing changed", [] {}, false, true, false},
      {"a setting edited in place",
       [&] {
         // "00" still parses to zero days, but is one byte longer than "1", so the file's size
         // gives the edit away.
         std::ofstream(t.root / "etc/apt/apt.conf.d/20auto-upgrades") << "APT::Periodic::Unattended-Upgrade \"00\";";
       },
       true, false, false},
      {"a later file added", [&] { t.file("etc/apt/apt.conf.d/99local", "APT::Periodic::Unattended-Upgrade \"1\";"); },
       true, true, false},
      {"nothing changed again", [] {}, false, true, false},
      {"the restart flag appears", [&] { t.file("var/run/reboot-required", "*** System restart required ***\n"); },
       true, true, true},
      {"the timer masked", [&] { t.link("etc/systemd/system/apt-daily-upgrade.timer", "/dev/null"); }, true, false,
       true},
      {"the flag and the mask go",
       [&] {
         rm("var/run/reboot-required");
         rm("etc/systemd/system/apt-daily-upgrade.timer");
       },
       true, true, false},
  };
  int reads = 0;
  for (const auto& step : steps) {
    step.change();
    const UpdateFacts facts = update_facts_under(t.root.string(), kept);
    // kept.reads is a running total, so the expected count is too: 1, 1, 2, 3, 3, 4, 5, 6 over the
    // eight steps.
    reads += step.read ? 1 : 0;
    EXPECT_EQ(kept.reads, reads) << step.what;
    EXPECT_EQ(facts.automaticUpdates, step.automatic) << step.what;
    EXPECT_EQ(facts.restartRequired, step.restart) << step.what;
  }
}

TEST(KeptFacts, AFirewallSwitchedOnIsSeenAndAQuietTreeIsNotReread) {
  RootTree t;
  t.file("etc/ufw/ufw.conf", "ENABLED=no\n");
  platform::StampedAnswer<FirewallFacts> kept;
  kept.settle = {};
  EXPECT_EQ(firewall_facts_under(t.root.string(), kept).enabled, false);
  EXPECT_EQ(firewall_facts_under(t.root.string(), kept).enabled, false);
  EXPECT_EQ(kept.reads, 1);
  // The file grows from 11 to 12 bytes, so the change shows even if the clock has not ticked.
  t.file("etc/ufw/ufw.conf", "ENABLED=yes\n");
  EXPECT_EQ(firewall_facts_under(t.root.string(), kept).enabled, true);
  EXPECT_EQ(kept.reads, 2);
}

// A file written just now may be written again without its stamp changing (same size, same
// tick of the file clock), so it is read at every poll until it has settled.
TEST(KeptFacts, AFreshlyWrittenFileIsNotTrustedToStayTheSame) {
  RootTree t;
  t.file("etc/ufw/ufw.conf", "ENABLED=no\n");
  // Keeps the default settle time, unlike the tests above; that is what forces the second read.
  platform::StampedAnswer<FirewallFacts> kept;
  EXPECT_EQ(firewall_facts_under(t.root.string(), kept).enabled, false);
  std::ofstream(t.root / "etc/ufw/ufw.conf") << "ENABLED=on\n";  // same size, maybe the same tick
  // "on" is neither yes nor no, so nullopt can only come from the new text; a kept answer would
  // still say false.
  EXPECT_EQ(firewall_facts_under(t.root.string(), kept).enabled, std::nullopt);
  EXPECT_EQ(kept.reads, 2);
}

TEST(SystemChecksLinux, TheRunningSystemAnswersWithoutRoot) {
  // Tests only that an answer came back; the facts inside depend on the machine.
  EXPECT_TRUE(read_firewall_facts());
  const auto update = read_update_facts();
  // Must be an ASSERT, as the lines below dereference it.
  ASSERT_TRUE(update);
  EXPECT_EQ(update->restartRequired, fs::exists("/var/run/reboot-required"));
  EXPECT_EQ(update->automaticUpdates.has_value(), fs::is_directory("/etc/apt/apt.conf.d"));
}

}  // namespace
}  // namespace orvane
