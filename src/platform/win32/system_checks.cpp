#include "platform/system_checks.h"

namespace orvane {

// Windows keeps these in the registry, which the health checks read themselves.
std::optional<FirewallFacts> read_firewall_facts() { return std::nullopt; }
std::optional<UpdateFacts> read_update_facts() { return std::nullopt; }

}  // namespace orvane
