import { fixed } from "../../format/number";
import type { HardwareStatus } from "../../client/types";

// Label of disk health here: anything the backend could not say reads
// "Unavailable" (System Health words "partial" and unknown words differently).
export function hardwareStatusLabel(status: unknown): string {
  switch (status) {
    case "ok":
    case "available":
      return "OK";
    case "attention":
      return "Needs review";
    case "unknown":
      return "Unknown";
    default:
      return "Unavailable";
  }
}

// "notCharging" -> "not charging"; other camel-case words split the same way.
export function chargingText(state: string): string {
  if (state === "notCharging") return "not charging";
  return state.replace(/([A-Z])/g, " $1").toLowerCase();
}

export function remainingText(seconds: number | null): string {
  if (seconds == null) return "Unavailable";
  const hours = Math.floor(seconds / 3_600);
  const minutes = Math.floor((seconds % 3_600) / 60);
  return hours <= 0 ? `${minutes} min` : `${hours} hr ${minutes} min`;
}

export function batteryValue(battery: HardwareStatus["battery"]): string {
  return battery.status === "available" && battery.percentage != null
    ? `${battery.percentage}%`
    : "Unavailable";
}

export function batteryDetail(battery: HardwareStatus["battery"]): string {
  return `AC power ${battery.acPowerState} · ${chargingText(battery.chargingState)}`;
}

export function temperatureValue(celsius: number | null): string {
  return celsius != null ? `${fixed(celsius, 0)}C` : "Unavailable";
}

export function fanValue(rpm: number | null): string {
  return rpm != null ? `${rpm} RPM` : "Unavailable";
}

export function gpuUsageValue(usagePct: number | null): string {
  return usagePct != null ? `${fixed(usagePct, 0)}%` : "Usage unavailable";
}
