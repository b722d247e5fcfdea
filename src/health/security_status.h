/*
 * Plain result records for the three security checks, with a JSON writer overload declared for
 * each. The checks fill them by position, so reordering fields would put values in the wrong
 * place.
 */
#pragma once

#include <optional>
#include <string>

#include "wire/json_writer.h"

namespace orvane {

struct SecurityStatus {
  std::string status;     // "ok" | "attention" | "unknown"
  std::string antivirus;  // "Microsoft Defender" | "Unknown"
  std::optional<bool> realTimeProtection;
  std::string detail;
};

struct FirewallStatus {
  std::string status;
  // Empty means the profile's state is not known, which differs from false.
  std::optional<bool> domainEnabled;
  std::optional<bool> privateEnabled;
  std::optional<bool> publicEnabled;
  std::string detail;
};

struct WindowsUpdateStatus {
  std::string status;
  std::optional<bool> pendingReboot;  // always set; written as a boolean-or-null field
  std::optional<bool> serviceEnabled;
  std::string detail;
};

void write_json(JsonWriter& w, const SecurityStatus& s);
void write_json(JsonWriter& w, const FirewallStatus& f);
void write_json(JsonWriter& w, const WindowsUpdateStatus& u);

}  // namespace orvane
