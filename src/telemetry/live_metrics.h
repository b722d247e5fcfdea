/*
 * Value records that carry one sample of machine figures, LiveMetrics nesting the others, and the
 * write_json overloads that turn each into JSON. The numbers default to 0, so a new record holds
 * defined values before it is filled.
 */
#pragma once

#include <optional>
#include <string>

#include "wire/json_writer.h"

namespace orvane {

struct RamUsage {
  double usedMb = 0;
  double totalMb = 0;
};

struct DiskThroughput {
  double readMbps = 0;
  double writeMbps = 0;
  double activePct = 0;
};

struct NetworkThroughput {
  double downMbps = 0;
  double upMbps = 0;
};

struct GpuLoad {
  std::string name;
  double usagePct = 0;
};

// The answer of get_metrics. status: "healthy", "pressure" or "slowdown".
struct LiveMetrics {
  float cpu = 0;
  RamUsage ram;
  DiskThroughput disk;
  NetworkThroughput network;
  // Empty when there is no GPU figure; the Linux test expects null in the reply then.
  std::optional<GpuLoad> gpu;
  std::string status = "healthy";
};

void write_json(JsonWriter& w, const RamUsage& r);
void write_json(JsonWriter& w, const DiskThroughput& d);
void write_json(JsonWriter& w, const NetworkThroughput& n);
void write_json(JsonWriter& w, const GpuLoad& g);
void write_json(JsonWriter& w, const LiveMetrics& m);

}  // namespace orvane
