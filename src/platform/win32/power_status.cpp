#include "platform/power_status.h"

#include <windows.h>

namespace orvane {

std::optional<PowerStatus> read_power_status() {
  // Pre-filled with Windows' own "cannot tell" values, so a field the call leaves alone reads as unknown.
  const PowerStatus unknown;
  SYSTEM_POWER_STATUS s{};
  s.ACLineStatus = unknown.acLineStatus;
  s.BatteryFlag = unknown.batteryFlag;
  s.BatteryLifePercent = unknown.batteryLifePercent;
  s.Reserved1 = unknown.systemStatusFlag;  // SystemStatusFlag in newer SDKs
  s.BatteryLifeTime = unknown.batteryLifeTime;
  s.BatteryFullLifeTime = unknown.batteryFullLifeTime;
  if (!GetSystemPowerStatus(&s)) return std::nullopt;
  return PowerStatus{s.ACLineStatus, s.BatteryFlag, s.BatteryLifePercent, s.Reserved1, s.BatteryLifeTime,
                     s.BatteryFullLifeTime};
}

}  // namespace orvane
