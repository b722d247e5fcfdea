#pragma once

#include <cstdint>
#include <optional>

namespace orvane {

// The fields of Windows' SYSTEM_POWER_STATUS. The defaults are the values Windows uses for a
// field it cannot determine, so a source that knows less leaves them as they are.
struct PowerStatus {
  std::uint8_t acLineStatus = 255;        // 0 offline, 1 online, 255 unknown
  std::uint8_t batteryFlag = 255;         // 0x08 charging, 0x80 no system battery, 255 unknown
  std::uint8_t batteryLifePercent = 255;  // 0-100, 255 unknown
  std::uint8_t systemStatusFlag = 0;
  std::uint32_t batteryLifeTime = 0xFFFFFFFF;      // seconds left, 0xFFFFFFFF unknown
  std::uint32_t batteryFullLifeTime = 0xFFFFFFFF;  // seconds on a full charge, 0xFFFFFFFF unknown
};

inline constexpr std::uint8_t kBatteryCharging = 0x08;
inline constexpr std::uint8_t kNoSystemBattery = 0x80;

// The machine's power status; nullopt when the system cannot report one at all.
std::optional<PowerStatus> read_power_status();

}  // namespace orvane
