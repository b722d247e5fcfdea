/*
 * Switches a startup entry on or off by writing a 12-byte value under its source's approved key;
 * the Run key is opened only to check that the entry still exists. The id is split into prefix and
 * name, the prefix selects a source, and only then is the registry touched. The write comes last,
 * so a failure at an earlier step stores no value. Failures carry a sentence that can be shown as
 * it is.
 */
#include "control/startup_switch.h"

#include <algorithm>
#include <string>

#include "base/utf.h"
#include "control/autostart_apps.h"
#include "control/startup_sources.h"
#include "platform/os_error.h"

namespace orvane {

namespace {

constexpr std::string_view kAdministratorHint =
    " This app was installed for all users, so changing it needs administrator rights — try Task Manager's "
    "Startup tab, or run Orvane as administrator.";

// Hints at administrator rights only for sources shared by all users; a refusal on the user's own
// key gets the bare sentence.
Failure blocked(const StartupSource& source) {
  std::string message = "Windows blocked this change.";
  if (source.for_all_users) message += kAdministratorHint;
  return Failure{message};
}

// The comparison is exact, so "HKCU" finds nothing. The result points into the static table.
const StartupSource* find_source(std::string_view prefix) {
  const auto it = std::find_if(kStartupSources.begin(), kStartupSources.end(),
                               [&](const StartupSource& s) { return s.prefix == prefix; });
  return it == kStartupSources.end() ? nullptr : &*it;
}

}  // namespace

std::array<std::uint8_t, 12> approved_value(bool enabled, std::uint64_t now_filetime) {
  std::array<std::uint8_t, 12> value{};
  value[0] = enabled ? 0x02 : 0x03;
  if (!enabled) {
    // Writes the lowest byte first whatever the host's byte order: 0x0102030405060708 puts 08 at
    // offset 4 and 01 at offset 11.
    for (int i = 0; i < 8; ++i) value[4 + i] = static_cast<std::uint8_t>(now_filetime >> (8 * i));
  }
  return value;
}

std::uint64_t filetime_from(std::chrono::system_clock::time_point time) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  constexpr std::int64_t kUnixEpochAsFiletime = 116'444'736'000'000'000;
  const std::int64_t ticks = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count();
  // A time before 1601 would be negative and turn into a huge number in the cast, so it is held at
  // 0.
  return static_cast<std::uint64_t>(std::max<std::int64_t>(ticks + kUnixEpochAsFiletime, 0));
}

Result<Done> set_startup_app_enabled(const Registry& registry, std::string_view id, bool enabled,
                                     std::uint64_t now_filetime) {
  // Names may contain colons, so only the first one splits: "hkcu:a:b" means the value "a:b".
  const auto colon = id.find(':');
  if (colon == std::string_view::npos) return Failure{"invalid startup app id: " + clip_utf8(id, kMaxQuotedInput)};
  const auto prefix = id.substr(0, colon);
  const auto name = id.substr(colon + 1);
  if (name.empty()) return Failure{"invalid startup app id: empty name"};
  const StartupSource* source = find_source(prefix);
  if (!source) return Failure{"unknown startup source: " + clip_utf8(prefix, kMaxQuotedInput)};

  const auto run = open_key(registry, source->root, source->run_key, kKeyRead);
  if (!run.ok()) return Failure{"couldn't read the startup list: " + os_error_text(run.error)};
  const std::u16string value_name = utf8_to_utf16(name);
  // Keeps a stale id from leaving an approved value behind for an entry that is gone.
  if (!query_value(run.value, value_name).ok()) {
    // Appended piecewise: GCC 12 at -O3 misreads the concatenation as overlapping copies.
    std::string message = "'";
    message.append(clip_utf8(name, kMaxQuotedInput)).append("' is no longer in the startup list — it may have been removed by another program");
    return Failure{message};
  }

  const auto approved = create_key(registry, source->root, source->approved_key, kKeyAllAccess);
  // Tested before the general check, which would otherwise answer with the plain system error
  // text.
  if (approved.error == kErrorAccessDenied) return blocked(*source);
  if (!approved.ok()) return Failure{"couldn't open the startup settings key: " + os_error_text(approved.error)};

  const auto bytes = approved_value(enabled, now_filetime);
  const std::uint32_t written = set_value(approved.value, value_name, kRegBinary, bytes);
  // The write can be refused even though the key was opened, so access denied is handled here as
  // well.
  if (written == kErrorAccessDenied) return blocked(*source);
  if (written != kErrorSuccess) return Failure{"couldn't save the startup setting: " + os_error_text(written)};
  return Done{};
}

Result<Done> set_startup_app_enabled(std::string_view id, bool enabled) {
  if (const auto files = list_autostart_files()) return set_autostart_app_enabled(*files, id, enabled);
  return set_startup_app_enabled(Registry{}, id, enabled, filetime_from(std::chrono::system_clock::now()));
}

}  // namespace orvane
