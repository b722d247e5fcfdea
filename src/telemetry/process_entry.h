#pragma once

#include <cstdint>
#include <string>

#include "wire/json_writer.h"

namespace orvane {

// One row of get_processes. status: "running" or "suspended".
struct ProcessEntry {
  std::uint32_t pid = 0;
  std::string name;
  float cpu = 0;
  double ramMb = 0;
  double diskMbps = 0;
  double netMbps = 0;
  std::string status = "running";
};

void write_json(JsonWriter& w, const ProcessEntry& p);

}  // namespace orvane
