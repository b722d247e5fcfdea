#include "health/security_checks.h"

#include <algorithm>

#include "health/text_trim.h"
#include "shell/number_text.h"

namespace orvane {

bool defender_process_running(const std::vector<std::string>& processNames) {
  return std::any_of(processNames.begin(), processNames.end(),
                     [](const std::string& name) { return ascii_lower(name) == "msmpeng.exe"; });
}

SecurityStatus security_status_from(std::optional<std::uint32_t> disableRealtimeMonitoring, bool defenderRunning) {
  if (disableRealtimeMonitoring) {
    if (*disableRealtimeMonitoring == 0) {
      return {"ok", "Microsoft Defender", true, "Microsoft Defender real-time protection appears enabled."};
    }
    return {"attention", "Microsoft Defender", false, "Microsoft Defender real-time protection appears disabled."};
  }
  if (defenderRunning) {
    return {"ok", "Microsoft Defender", std::nullopt,
            "Microsoft Defender service process is running; real-time registry value was unavailable."};
  }
  return {"unknown", "Unknown", std::nullopt,
          "Orvane could not read Windows Defender status without additional Security Center integration."};
}

FirewallStatus firewall_status_from(std::optional<bool> domain, std::optional<bool> privateProfile,
                                    std::optional<bool> publicProfile) {
  FirewallStatus f{"", domain, privateProfile, publicProfile, ""};
  int readable = 0, off = 0;
  for (const auto& profile : {domain, privateProfile, publicProfile}) {
    if (!profile) continue;
    ++readable;
    if (!*profile) ++off;
  }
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

WindowsUpdateStatus update_status_from(bool rebootSignal, std::optional<std::uint32_t> serviceStart) {
  constexpr std::uint32_t kStartDisabled = 4;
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

// Until the registry reads are in, every value reads as unreadable: the failure path answers.
SecurityStatus read_security_status(const std::vector<std::string>& processNames) {
  return security_status_from(std::nullopt, defender_process_running(processNames));
}

FirewallStatus read_firewall_status() { return firewall_status_from(std::nullopt, std::nullopt, std::nullopt); }

WindowsUpdateStatus read_update_status() { return update_status_from(false, std::nullopt); }

}  // namespace orvane
