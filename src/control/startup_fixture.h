/*
 * Lets tests plant Run and StartupApproved values by source instead of by root and key path, then
 * read them back or list them through the real listing code. Key paths come from kStartupSources,
 * so tests follow when a path changes there.
 */
#pragma once

// The three startup sources inside an in-memory registry, for the listing and switch tests.

#include <string>
#include <vector>

#include "control/startup_apps.h"
#include "control/startup_sources.h"
#include "platform/memory_registry.h"

namespace orvane::startup_test {

// Bound by position: kStartupSources must keep the order hkcu, hklm, hklm32, or these names refer
// to the wrong sources.
inline constexpr const StartupSource& kUserSource = kStartupSources[0];
inline constexpr const StartupSource& kMachineSource = kStartupSources[1];
inline constexpr const StartupSource& kMachine32Source = kStartupSources[2];

struct StartupRegistry {
  MemoryRegistry memory;

  void run(const StartupSource& source, std::u16string_view name, std::u16string_view command,
           std::uint32_t type = kRegSz) {
    memory.put_text(source.root, source.run_key, name, command, type);
  }
  void approved(const StartupSource& source, std::u16string_view name, std::vector<std::uint8_t> bytes) {
    memory.put_value(source.root, source.approved_key, name, kRegBinary, std::move(bytes));
  }
  const RegistryValue* approved_value(const StartupSource& source, std::u16string_view name) const {
    return memory.find_value(source.root, source.approved_key, name);
  }
  std::vector<StartupApp> list() { return list_startup_apps(memory.registry()); }
};

}  // namespace orvane::startup_test
