/*
 * Carries the outcome of a temp-folder size estimate, its status word telling how complete the
 * byte total is.
 */
#pragma once

#include <cstdint>
#include <string>

#include "wire/json_writer.h"

namespace orvane {

struct TempEstimate {
  std::string status;  // "available" | "partial" | "unknown"
  std::uint64_t bytes = 0;
  std::uint32_t locationsScanned = 0;
  std::uint32_t inaccessibleEntries = 0;
  std::string detail;
};

void write_json(JsonWriter& w, const TempEstimate& t);

}  // namespace orvane
