import { describe, expect, it } from "vitest";
import {
  batteryDetail,
  batteryValue,
  chargingText,
  gpuUsageValue,
  hardwareStatusLabel,
  remainingText,
  temperatureValue,
} from "./hardware_text";
import { healthStatusLabel } from "../health/health_text";

it.each([
  ["ok", "OK"],
  ["available", "OK"],
  ["attention", "Needs review"],
  ["unknown", "Unknown"],
  ["unavailable", "Unavailable"],
  ["partial", "Unavailable"],
  [undefined, "Unavailable"],
  ["bogus", "Unavailable"],
])("hardware status %j reads %j", (status, label) => {
  expect(hardwareStatusLabel(status)).toBe(label);
});

it("words partial and unlisted states unlike System Health", () => {
  expect([hardwareStatusLabel("partial"), healthStatusLabel("partial")]).toEqual([
    "Unavailable",
    "Needs review",
  ]);
  expect([hardwareStatusLabel(undefined), healthStatusLabel(undefined)]).toEqual([
    "Unavailable",
    "Unknown",
  ]);
});

it.each([
  ["charging", "charging"],
  ["discharging", "discharging"],
  ["notCharging", "not charging"],
  ["unavailable", "unavailable"],
  ["someNewState", "some new state"],
])("charging state %j reads %j", (state, text) => {
  expect(chargingText(state)).toBe(text);
});

it.each([
  [5_400, "1 hr 30 min"],
  [1_800, "30 min"],
  [3_599, "59 min"],
  [3_600, "1 hr 0 min"],
  [0, "0 min"],
  [null, "Unavailable"],
])("%s s remaining reads %j", (s, text) => {
  expect(remainingText(s)).toBe(text);
});

describe("battery", () => {
  const battery = {
    status: "available",
    percentage: 50,
    chargingState: "charging",
    acPowerState: "online",
    estimatedRemainingSeconds: null,
    detail: "",
  };
  it("reads a charging battery on mains power", () => {
    expect(batteryValue(battery)).toBe("50%");
    expect(batteryDetail(battery)).toBe("AC power online · charging");
  });
  it("reads Unavailable when the battery is not available, whatever its percentage", () => {
    expect(batteryValue({ ...battery, status: "unavailable" })).toBe("Unavailable");
    expect(batteryValue({ ...battery, percentage: null })).toBe("Unavailable");
  });
});

it("rounds temperature and usage halves up, or says what is missing", () => {
  expect(temperatureValue(61.5)).toBe("62C");
  expect(temperatureValue(null)).toBe("Unavailable");
  expect(gpuUsageValue(12.5)).toBe("13%");
  expect(gpuUsageValue(null)).toBe("Usage unavailable");
});
