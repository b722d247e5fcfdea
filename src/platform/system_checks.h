#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane {

// The firewall and update facts of a system that keeps them in its own files (Linux). The
// Windows build reads both from the registry instead and answers nullopt here.
struct FirewallFacts {
  std::string firewall;         // "ufw" or "firewalld"; empty when neither is installed
  std::optional<bool> enabled;  // nullopt: installed, but its configuration could not be read
};

struct UpdateFacts {
  bool restartRequired = false;
  std::vector<std::string> restartPackages;  // the packages that asked for the restart
  std::optional<bool> automaticUpdates;      // nullopt: the package manager's settings could not be read
};

std::optional<FirewallFacts> read_firewall_facts();
std::optional<UpdateFacts> read_update_facts();

}  // namespace orvane
