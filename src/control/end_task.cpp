#include "control/end_task.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/number_text.h"
#include "telemetry/processes.h"

namespace orvane {

namespace {

constexpr std::array<std::string_view, 13> kProtectedNames = {
    "system",       "registry",     "smss.exe",    "csrss.exe",       "wininit.exe",
    "services.exe", "lsass.exe",    "winlogon.exe", "svchost.exe",    "fontdrvhost.exe",
    "dwm.exe",      "memory compression", "orvane.exe",
};

// One UTF-8 sequence at text[at]: its code point and length (a stray byte reads as itself).
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length == 1 || at + length > text.size()) return {lead, 1};
  char32_t point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  return {point, length};
}

// Unicode's White_Space property.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

std::string protection_key(std::string_view name) {
  std::size_t first = name.size();
  std::size_t end = 0;
  for (std::size_t at = 0; at < name.size();) {
    const auto [point, length] = decode(name, at);
    if (!is_white_space(point)) {
      first = std::min(first, at);
      end = at + length;
    }
    at += length;
  }
  std::string key(first < end ? name.substr(first, end - first) : std::string_view{});
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::optional<std::string> refusal_reason(std::uint32_t pid, std::string_view name, bool osProcess,
                                          const OwnIdentity& self) {
  if (pid == 0 || pid == 4 || osProcess) return std::string(name) + " is owned by Windows";
  if (pid == self.pid) return std::string("that is Orvane itself");
  const std::string key = protection_key(name);
  const std::string protectedReason = std::string(name) + " is a protected Windows or Orvane process";
  if (self.executableName && protection_key(*self.executableName) == key) return protectedReason;
  for (const std::string_view protectedName : kProtectedNames) {
    if (key == protectedName) return protectedReason;
  }
  return std::nullopt;
}

std::string refusal_message(std::string_view reason) {
  return "protected process: " + std::string(reason) + ", so Orvane will not end it.";
}

std::string kill_failure_message(const platform::KillError& error) {
  using platform::KillFault;
  using platform::KillStep;
  if (error.fault == KillFault::not_found) return kProcessNotFoundMessage;
  const bool open = error.step == KillStep::open;
  if (error.fault == KillFault::access_denied) {
    return open ? "access denied: Windows would not allow Orvane to end this process. Try closing it normally, "
                  "or run Orvane as administrator if you trust the process."
                : "access denied: Windows blocked ending this process.";
  }
  const std::string code = fixed_text(error.code, 0);
  return open ? "failed kill: Windows could not open the process for ending (error " + code + ")."
              : "failed kill: Windows could not end this process (error " + code + ").";
}

Result<Done> end_task(SharedMetrics& shared, std::uint32_t pid) {
  auto name = with_metrics(shared, [pid](MetricsState& state) -> Result<std::string> {
    refresh_processes(state);
    auto found = process_name(state, pid);
    if (!found) return Failure{kProcessNotFoundMessage};
    return std::move(*found);
  });
  if (auto* failure = std::get_if<Failure>(&name)) return std::move(*failure);

  const OwnIdentity self{platform::own_process_id(), platform::own_executable_name()};
  if (auto reason = refusal_reason(pid, std::get<std::string>(name), platform::is_os_process(pid), self)) {
    return Failure{refusal_message(*reason)};
  }
  if (auto error = platform::terminate_process(pid)) return Failure{kill_failure_message(*error)};

  // The kill stands even if the lock was poisoned meanwhile; only the refresh is skipped.
  with_metrics(shared, [](MetricsState& state) {
    refresh_processes(state);
    return Done{};
  });
  return Done{};
}

}  // namespace orvane
