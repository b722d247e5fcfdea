// Shape checks for a stored hardware status: a stored event is outside input, and the pages
// read these fields without further checks.

import type { HardwareStatus } from "../client/types";

type Fields = Record<string, unknown>;

function record(value: unknown): Fields | null {
  return typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as Fields)
    : null;
}

function texts(r: Fields, ...keys: string[]): boolean {
  return keys.every((k) => typeof r[k] === "string");
}

function numbersOrNull(r: Fields, ...keys: string[]): boolean {
  return keys.every((k) => r[k] === null || typeof r[k] === "number");
}

function listOf(value: unknown, check: (item: Fields) => boolean): boolean {
  return (
    Array.isArray(value) &&
    value.every((item) => {
      const r = record(item);
      return r !== null && check(r);
    })
  );
}

/** Whether `value` has every field of a `HardwareStatus` with its type. */
export function isHardwareStatus(value: unknown): value is HardwareStatus {
  const r = record(value);
  if (!r) return false;
  const battery = record(r.battery);
  const temperature = record(r.cpuTemperature);
  const disks = record(r.diskSmart);
  const fan = record(r.fan);
  return (
    battery !== null &&
    texts(battery, "status", "chargingState", "acPowerState", "detail") &&
    numbersOrNull(battery, "percentage", "estimatedRemainingSeconds") &&
    temperature !== null &&
    texts(temperature, "status", "detail") &&
    numbersOrNull(temperature, "temperatureC") &&
    listOf(r.gpus, (gpu) => texts(gpu, "name", "vendor") && numbersOrNull(gpu, "usagePct")) &&
    disks !== null &&
    texts(disks, "status", "detail") &&
    listOf(disks.disks, (disk) => texts(disk, "name", "status", "detail")) &&
    fan !== null &&
    texts(fan, "status", "detail") &&
    numbersOrNull(fan, "rpm")
  );
}
