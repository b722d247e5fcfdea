/*
 * Asks Windows for its disks through a PowerShell child process and turns the JSON answer into a
 * disk health record. query_disk_health starts the child, disk_health_from_run sorts out the ways
 * a run can end, and the helpers above it convert single disks and sum them up. Failures do not
 * throw here: they give status "unknown", no disks and a sentence saying why.
 */
#include "health/disk_health.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/number_text.h"
#include "base/text_trim.h"
#include "base/utf.h"
#include "platform/disk_health_source.h"

namespace orvane {

namespace {

// A member that is missing, null or not text counts as absent, so callers can fall back to another
// name or a default.
std::optional<std::string> string_member(const nlohmann::json& element, const char* name) {
  if (!element.is_object()) return std::nullopt;
  const auto it = element.find(name);
  if (it == element.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Ignores case and outer spaces. Text outside the two known groups means "attention", so " OK "
// gives "ok" while "Pred Fail" gives "attention".
std::string entry_status(std::string_view raw) {
  const std::string s = ascii_lower(trim_space(raw));
  if (s.empty() || s == "unknown" || s == "unavailable" || s == "not available") return "unknown";
  if (s == "ok" || s == "healthy") return "ok";
  return "attention";
}

}  // namespace

DiskHealthEntry disk_entry_from_json(const nlohmann::json& element) {
  auto named = string_member(element, "Model");
  if (!named) named = string_member(element, "FriendlyName");
  if (!named) named = "Disk";
  // A view into named, which therefore has to stay unchanged until the return. A blank model ends
  // up as "Disk" and does not fall back to FriendlyName, which is tried just when Model is no
  // string.
  const std::string_view trimmed = trim_space(*named);
  const std::string raw = string_member(element, "Status").value_or("Unknown");
  return {trimmed.empty() ? "Disk" : std::string(trimmed), entry_status(raw), "CIM reports disk status: " + raw + "."};
}

// One disk needing attention decides the result. "unknown" needs all disks to be unknown, so one
// ok and one unknown disk give "ok". An empty list gives "unknown", as all_of is true for it.
std::string overall_disk_status(const std::vector<DiskHealthEntry>& disks) {
  const auto is = [](const char* s) { return [s](const DiskHealthEntry& d) { return d.status == s; }; };
  if (std::any_of(disks.begin(), disks.end(), is("attention"))) return "attention";
  if (std::all_of(disks.begin(), disks.end(), is("unknown"))) return "unknown";
  return "ok";
}

DiskHealth disk_health_from_run(const ChildRun& run) {
  switch (run.ending) {
    case ChildEnding::not_started:
      return {"unknown", {}, "PowerShell/CIM was unavailable, so disk health could not be read."};
    case ChildEnding::timed_out:
      return {"unknown", {},
              "PowerShell/CIM did not answer within " +
                  fixed_text(static_cast<double>(kDiskQueryLimit.count()), 0) +
                  " seconds, so disk health could not be read."};
    case ChildEnding::exited:
      break;
  }
  if (run.exitCode != 0) {
    // Kept in a named string because message is a view into it.
    const std::string err = sanitize_utf8(run.err);
    const std::string_view message = trim_space(err);
    return {"unknown", {},
            "Windows CIM disk health query failed" + (message.empty() ? "" : ": " + std::string(message)) + "."};
  }
  // The JSON parser rejects invalid UTF-8, so one bad byte in a model name would otherwise cost
  // the whole answer.
  const std::string out = sanitize_utf8(run.out);
  // The false turns exceptions off; bad or empty output comes back as a discarded value.
  const auto value = nlohmann::json::parse(trim_space(out), nullptr, false);
  if (value.is_discarded()) return {"unknown", {}, "Disk health output could not be parsed."};
  std::vector<DiskHealthEntry> disks;
  // ConvertTo-Json writes a single disk as a bare object and several as an array. Other JSON, such
  // as null, leaves the list empty and is reported as no records.
  if (value.is_array()) {
    for (const auto& element : value) disks.push_back(disk_entry_from_json(element));
  } else if (value.is_object()) {
    disks.push_back(disk_entry_from_json(value));
  }
  if (disks.empty()) return {"unknown", {}, "No disk health records were returned by CIM."};
  // Worked out before the return, which moves the list away.
  std::string status = overall_disk_status(disks);
  return {std::move(status), std::move(disks),
          "Read-only disk health status from Windows CIM Win32_DiskDrive. This is a practical health signal, not a "
          "full vendor SMART attribute dump."};
}

DiskHealth query_disk_health() {
  // A system that gives a reason why disks cannot be read gets that text as the detail, and no
  // child is started.
  if (auto why = platform::disk_health_unreadable()) return {"unknown", {}, std::move(*why)};
  return disk_health_from_run(run_child(system_powershell(),
                                        {"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-Command",
                                         "Get-CimInstance Win32_DiskDrive | Select-Object Model,Status | "
                                         "ConvertTo-Json -Compress"},
                                        kDiskQueryLimit));
}

}  // namespace orvane
