#pragma once

#include <array>
#include <string_view>

#include "platform/registry.h"

namespace orvane {

// Where Windows keeps the programs it starts at sign-in, and where it keeps whether each
// one is switched on. Listed in the order they are read.
struct StartupSource {
  std::string_view prefix;
  RegistryRoot root;
  std::u16string_view run_key;
  std::u16string_view approved_key;
  bool for_all_users;  // changing it needs administrator rights
};

inline constexpr std::array<StartupSource, 3> kStartupSources = {{
    {"hkcu", RegistryRoot::current_user, u"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
     u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run", false},
    {"hklm", RegistryRoot::local_machine, u"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
     u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run", true},
    {"hklm32", RegistryRoot::local_machine, u"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run",
     u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run32", true},
}};

}  // namespace orvane
