#pragma once

#include <string>

#include "platform/linux/file_stamps.h"
#include "platform/system_checks.h"

namespace orvane {

// The facts read from the files under `root` ("" for the running system), so tests can give
// a fixture tree: ufw's /etc/ufw/ufw.conf, firewalld's boot-time unit link, APT's periodic
// settings, the apt-daily-upgrade timer's link and /var/run/reboot-required with its .pkgs.
FirewallFacts firewall_facts_under(const std::string& root);
UpdateFacts update_facts_under(const std::string& root);

// The same, adding every path looked at to `seen`.
FirewallFacts firewall_facts_under(const std::string& root, platform::FileStamps& seen);
UpdateFacts update_facts_under(const std::string& root, platform::FileStamps& seen);

// The same, kept in `kept` and read again only when a path looked at has changed.
FirewallFacts firewall_facts_under(const std::string& root, platform::StampedAnswer<FirewallFacts>& kept);
UpdateFacts update_facts_under(const std::string& root, platform::StampedAnswer<UpdateFacts>& kept);

}  // namespace orvane
