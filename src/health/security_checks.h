#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "health/security_status.h"
#include "platform/registry.h"
#include "platform/system_checks.h"

namespace orvane {

// Whether a process named MsMpEng.exe (ASCII case ignored, whole name) is in the list.
bool defender_process_running(const std::vector<std::string>& processNames);

// Decision tables over the values read (nullopt: unreadable).
SecurityStatus security_status_from(std::optional<std::uint32_t> disableRealtimeMonitoring, bool defenderRunning);
FirewallStatus firewall_status_from(std::optional<bool> domain, std::optional<bool> privateProfile,
                                    std::optional<bool> publicProfile);
WindowsUpdateStatus update_status_from(bool rebootSignal, std::optional<std::uint32_t> serviceStart);

// The same records from a system's own files; all three firewall profiles carry its one state.
FirewallStatus firewall_status_from(const FirewallFacts& facts);
WindowsUpdateStatus update_status_from(const UpdateFacts& facts);

// The three checks over HKEY_LOCAL_MACHINE of `registry`; every failure reads as unreadable.
SecurityStatus read_security_status(const Registry& registry, const std::vector<std::string>& processNames);
FirewallStatus read_firewall_status(const Registry& registry);
WindowsUpdateStatus read_update_status(const Registry& registry);

}  // namespace orvane
