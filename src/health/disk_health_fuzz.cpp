// Whatever PowerShell prints, on either stream and with any exit code, the disk record comes
// out whole: a known status for the disk and each entry, and a detail sentence.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "health/disk_health.h"
#include "wire/json_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte picks the exit code; the rest is split between stdout and stderr.
  const std::uint32_t code = size > 0 && data[0] % 4 == 0 ? 1 : 0;
  const std::string_view rest = size > 0 ? text.substr(1) : text;
  const std::size_t cut = size > 1 ? data[1] % (rest.size() + 1) : 0;
  const ChildRun run{ChildEnding::exited, code, std::string(rest.substr(cut)), std::string(rest.substr(0, cut))};
  const auto health = disk_health_from_run(run);
  const auto known = [](const std::string& s) { return s == "ok" || s == "attention" || s == "unknown"; };
  if (!known(health.status) || health.detail.empty()) std::abort();
  for (const auto& disk : health.disks) {
    if (!known(disk.status) || disk.name.empty() || !disk.detail.starts_with("CIM reports disk status: ")) std::abort();
  }
  (void)to_json(health);
  return 0;
}
