/*
 * Plain records for the state of the hardware, gathered in HardwareStatus and turned into JSON by
 * one write_json overload per record. An empty optional means there is no reading, which keeps it
 * apart from a true zero.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wire/json_writer.h"

namespace orvane {

// A percentage of 0 is a reading, while an empty one is not, so test for presence before using the
// number.
struct BatteryStatus {
  std::string status;         // "available" | "unavailable"
  std::optional<std::uint8_t> percentage;
  std::string chargingState;  // "charging" | "notCharging" | "discharging" | "unavailable" | "unknown"
  std::string acPowerState;   // "online" | "offline" | "unknown"
  std::optional<std::uint32_t> estimatedRemainingSeconds;
  std::string detail;
};

struct CpuTemperature {
  std::string status;
  std::optional<double> temperatureC;
  std::string detail;
};

// finish_adapters fills this by position, so a change in the order of the fields would swap name
// and vendor without a compile error.
struct GpuInfo {
  std::string name;
  std::string vendor;
  std::optional<double> usagePct;
};

struct DiskHealthEntry {
  std::string name;
  std::string status;  // "ok" | "attention" | "unknown"
  std::string detail;
};

// The list may be empty; the status is then "unknown" and the detail gives the reason.
struct DiskHealth {
  std::string status;  // "ok" | "attention" | "unknown"
  std::vector<DiskHealthEntry> disks;
  std::string detail;
};

struct FanStatus {
  std::string status;
  std::optional<std::uint32_t> rpm;
  std::string detail;
};

struct HardwareStatus {
  BatteryStatus battery;
  CpuTemperature cpuTemperature;
  std::vector<GpuInfo> gpus;
  DiskHealth diskSmart;
  FanStatus fan;
};

void write_json(JsonWriter& w, const BatteryStatus& b);
void write_json(JsonWriter& w, const CpuTemperature& t);
void write_json(JsonWriter& w, const GpuInfo& g);
void write_json(JsonWriter& w, const DiskHealthEntry& d);
void write_json(JsonWriter& w, const DiskHealth& d);
void write_json(JsonWriter& w, const FanStatus& f);
void write_json(JsonWriter& w, const HardwareStatus& h);

}  // namespace orvane
