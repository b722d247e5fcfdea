#include "control/startup_apps.h"

#include "base/utf.h"
#include "control/autostart_apps.h"
#include "control/startup_entry.h"
#include "control/startup_sources.h"
#include "platform/registry_values.h"

namespace orvane {

namespace {

bool entry_enabled(const RegistryKey& approved, std::u16string_view name) {
  if (!approved.is_open()) return true;
  const auto value = query_value(approved, name);
  return !value.ok() || !approved_value_disables(value.value.data);
}

void append_source(const Registry& registry, const StartupSource& source, std::vector<StartupApp>& apps) {
  const auto run = open_key(registry, source.root, source.run_key, kKeyRead);
  if (!run.ok()) return;
  const auto approved = open_key(registry, source.root, source.approved_key, kKeyRead);
  for (std::uint32_t index = 0;; ++index) {
    const auto value = enum_value(run.value, index);
    if (value.error == kErrorNoMoreItems) break;
    // A value Windows cannot hand over whole is skipped; any other failure would repeat for
    // every later index, so the list of this source ends there.
    if (value.error == kErrorMoreData) continue;
    if (!value.ok()) break;
    if (value.value.type != kRegSz && value.value.type != kRegExpandSz) continue;
    const auto& name = value.value.name;
    const std::string command = read_registry_text(run.value, name).value_or("");
    apps.push_back(startup_entry(source.prefix, utf16_to_utf8(name), command, entry_enabled(approved.value, name)));
  }
}

}  // namespace

std::vector<StartupApp> list_startup_apps(const Registry& registry) {
  std::vector<StartupApp> apps;
  for (const auto& source : kStartupSources) append_source(registry, source, apps);
  return apps;
}

std::vector<StartupApp> list_startup_apps() {
  // A system with autostart folders keeps its startup apps there; Windows in the registry.
  if (const auto files = list_autostart_files()) return autostart_apps(*files);
  return list_startup_apps(Registry{});
}

}  // namespace orvane
