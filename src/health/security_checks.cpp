/*
 * Turns raw facts about antivirus, firewall and updates into records holding a verdict, the values
 * behind it and a sentence to show. The decision functions work only on values passed in, so they
 * run without a registry. The read functions collect values under HKEY_LOCAL_MACHINE and hand them
 * to the decisions taking optionals, while the overloads taking facts structs serve Linux. An
 * empty optional means the value could not be read and is kept apart from false, so a failed read
 * is not reported as a disabled protection.
 */
#include "health/security_checks.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/text_trim.h"
#include "platform/registry_values.h"
#include "platform/system_words.h"

namespace orvane {

bool defender_process_running(const std::vector<std::string>& processNames) {
  // The name is lowered before the comparison, so the literal must stay in lower case or nothing
  // would match.
  return std::any_of(processNames.begin(), processNames.end(),
                     [](const std::string& name) { return ascii_lower(name) == "msmpeng.exe"; });
}

// The registry value outranks the process list: a value of 1 gives "attention" even while the
// process runs. The process counts only when the value is unreadable.
SecurityStatus security_status_from(std::optional<std::uint32_t> disableRealtimeMonitoring, bool defenderRunning) {
  if (disableRealtimeMonitoring) {
    // The value is a "disable" switch, so 0 means protection is on and any other number,
    // 0x01000000 included, means off.
    if (*disableRealtimeMonitoring == 0) {
      return {"ok", "Microsoft Defender", true, "Microsoft Defender real-time protection appears enabled."};
    }
    return {"attention", "Microsoft Defender", false, "Microsoft Defender real-time protection appears disabled."};
  }
  if (defenderRunning) {
    // A running process does not show that real-time scanning is on, so that field stays empty
    // although the status is "ok".
    return {"ok", "Microsoft Defender", std::nullopt,
            "Microsoft Defender service process is running; real-time registry value was unavailable."};
  }
  return {"unknown", "Unknown", std::nullopt,
          std::string(system_words().antivirusUnknown)};
}

// Judges only the profiles that could be read: one enabled and two unreadable give "ok", and a
// single disabled one gives "attention". The three inputs go into the record unchanged, so an
// unreadable profile stays visible there.
FirewallStatus firewall_status_from(std::optional<bool> domain, std::optional<bool> privateProfile,
                                    std::optional<bool> publicProfile) {
  FirewallStatus f{"", domain, privateProfile, publicProfile, ""};
  int readable = 0, off = 0;
  for (const auto& profile : {domain, privateProfile, publicProfile}) {
    // An unreadable profile adds to neither count. Domain on with private and public off ends with
    // readable 3 and off 2.
    if (!profile) continue;
    ++readable;
    if (!*profile) ++off;
  }
  // Tested first because off is also 0 when nothing was readable, which would otherwise end as
  // "ok".
  if (readable == 0) {
    f.status = "unknown";
    f.detail = "Orvane could not read Windows Firewall profile registry values.";
  } else if (off > 0) {
    f.status = "attention";
    f.detail = fixed_text(off, 0) + " readable Windows Firewall profile(s) appear disabled.";
  } else {
    f.status = "ok";
    f.detail = "Readable Windows Firewall profiles appear enabled.";
  }
  return f;
}

// A reboot signal decides the verdict before the service state is looked at. With a signal and
// start type 4 the text speaks of the reboot, and the record still carries the service as
// disabled.
WindowsUpdateStatus update_status_from(bool rebootSignal, std::optional<std::uint32_t> serviceStart) {
  constexpr std::uint32_t kStartDisabled = 4;
  // Windows uses start type 4 for a disabled service. Other values count as enabled, so 3 (started
  // on demand) gives true, and an unreadable start type stays empty.
  const std::optional<bool> enabled =
      serviceStart ? std::optional<bool>(*serviceStart != kStartDisabled) : std::nullopt;
  if (rebootSignal) return {"attention", true, enabled, "Windows has update/reboot-pending registry signals."};
  if (!enabled) {
    return {"unknown", false, std::nullopt,
            "No reboot-pending signal was found, but Windows Update service status was unavailable."};
  }
  if (!*enabled) return {"attention", false, false, "Windows Update service appears disabled."};
  return {"ok", false, true, "No update reboot-pending signal was found and Windows Update service is enabled."};
}

FirewallStatus firewall_status_from(const FirewallFacts& facts) {
  if (facts.firewall.empty()) {
    return {"unknown", std::nullopt, std::nullopt, std::nullopt,
            "Neither ufw nor firewalld is installed, so Orvane cannot tell whether a firewall protects this PC."};
  }
  // Tests whether the state was read, not whether it is on. It has to come before the dereferences
  // below.
  if (!facts.enabled) {
    return {"unknown", std::nullopt, std::nullopt, std::nullopt,
            facts.firewall + " is installed, but Orvane could not read whether it is enabled."};
  }
  const std::string state = *facts.enabled ? "enabled" : "disabled";
  return {*facts.enabled ? "ok" : "attention", facts.enabled, facts.enabled, facts.enabled,
          facts.firewall + " is " + state +
              " in its configuration. Linux has one firewall state, so all three profiles show it."};
}

WindowsUpdateStatus update_status_from(const UpdateFacts& facts) {
  // A long list would drown the sentence; the first few name the cause well enough.
  constexpr std::size_t kNamedPackages = 5;
  // A needed restart comes first, whatever the automatic update setting is; that setting is passed
  // along as read, even when empty.
  if (facts.restartRequired) {
    std::string detail = "A restart is needed to finish installing updates (/var/run/reboot-required)";
    if (!facts.restartPackages.empty()) {
      detail += " for ";
      // Seven packages a to g give "a, b, c, d, e and 2 more"; exactly five are all named, with no
      // tail.
      for (std::size_t i = 0; i < facts.restartPackages.size() && i < kNamedPackages; ++i) {
        detail += (i == 0 ? "" : ", ") + facts.restartPackages[i];
      }
      if (facts.restartPackages.size() > kNamedPackages) {
        detail += " and " + fixed_text(static_cast<double>(facts.restartPackages.size() - kNamedPackages), 0) +
                  " more";
      }
    }
    // The full stop is added here so that the sentence ends properly with or without a package
    // list.
    return {"attention", true, facts.automaticUpdates, detail + "."};
  }
  // An empty setting is sorted out here, so the dereference in the next test is valid.
  if (!facts.automaticUpdates) {
    return {"unknown", false, std::nullopt,
            "No restart is pending, but Orvane could not read APT's automatic update settings."};
  }
  if (!*facts.automaticUpdates) {
    return {"attention", false, false,
            "No restart is pending, but automatic updates are off (APT's Unattended-Upgrade setting or the "
            "apt-daily-upgrade timer)."};
  }
  return {"ok", false, true,
          "No restart is pending and automatic updates are on (APT's Unattended-Upgrade setting and the "
          "apt-daily-upgrade timer)."};
}

namespace {

constexpr auto kMachine = RegistryRoot::local_machine;

// An absent key and one that cannot be opened both come back as nullopt, so callers cannot tell
// them apart.
std::optional<std::uint32_t> machine_dword(const Registry& registry, std::u16string_view path,
                                           std::u16string_view name) {
  const auto key = open_key(registry, kMachine, path, kKeyRead);
  if (!key.ok()) return std::nullopt;
  return read_registry_dword(key.value, name);
}

bool machine_key_exists(const Registry& registry, std::u16string_view path) {
  // Existence is judged by a successful open, so an open that fails for another reason also gives
  // false.
  return open_key(registry, kMachine, path, kKeyRead).ok();
}

bool machine_value_exists(const Registry& registry, std::u16string_view path, std::u16string_view name) {
  const auto key = open_key(registry, kMachine, path, kKeyRead);
  // The order matters: the value is queried only through a key that did open.
  return key.ok() && query_value(key.value, name).ok();
}

// The profile is appended directly to the policy path, so it must bring its own leading backslash.
std::optional<bool> read_firewall_profile(const Registry& registry, std::u16string_view profile) {
  const std::u16string path =
      std::u16string(u"SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy") +
      std::u16string(profile);
  const auto enabled = machine_dword(registry, path, u"EnableFirewall");
  if (!enabled) return std::nullopt;
  return *enabled != 0;
}

}  // namespace

SecurityStatus read_security_status(const Registry& registry, const std::vector<std::string>& processNames) {
  return security_status_from(
      machine_dword(registry, u"SOFTWARE\\Microsoft\\Windows Defender\\Real-Time Protection",
                    u"DisableRealtimeMonitoring"),
      defender_process_running(processNames));
}

FirewallStatus read_firewall_status(const Registry& registry) {
  // All three arguments have the same type, so a swapped order would still compile. The private
  // profile is stored under the name StandardProfile.
  return firewall_status_from(read_firewall_profile(registry, u"\\DomainProfile"),
                              read_firewall_profile(registry, u"\\StandardProfile"),
                              read_firewall_profile(registry, u"\\PublicProfile"));
}

WindowsUpdateStatus read_update_status(const Registry& registry) {
  // One signal is enough, and the later lookups are skipped once one is found. The first two are
  // keys whose mere presence is the signal; the Session Manager key exists permanently, so there
  // the value itself must be looked up.
  const bool reboot =
      machine_key_exists(registry, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\WindowsUpdate\\Auto Update\\RebootRequired") ||
      machine_key_exists(registry,
                         u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Component Based Servicing\\RebootPending") ||
      machine_value_exists(registry, u"SYSTEM\\CurrentControlSet\\Control\\Session Manager",
                           u"PendingFileRenameOperations");
  return update_status_from(reboot, machine_dword(registry, u"SYSTEM\\CurrentControlSet\\Services\\wuauserv", u"Start"));
}

}  // namespace orvane
