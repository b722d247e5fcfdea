import { describe, expect, it } from "vitest";
import {
  type HealthInfo,
  hardwareCheckCards,
  healthStatusLabel,
  sizeText,
  uptimeText,
  usedPct,
  versionValue,
  vitalCards,
  warningIcon,
  windowsCheckCards,
} from "./health_text";

describe("uptime text", () => {
  it.each([
    [96_420, "1 day 2 hrs 47 min"],
    [59, "0 min"],
    [0, "0 min"],
    [3_600, "1 hr 0 min"],
    [7_260, "2 hrs 1 min"],
    [86_400, "1 day 0 min"],
    [2 * 86_400 + 3_599, "2 days 59 min"],
  ])("%d s reads %j", (s, text) => {
    expect(uptimeText(s)).toBe(text);
  });
});

describe("size text", () => {
  it.each([
    [7.4 * 1024 ** 3, "7.4 GB"],
    [0, "0 MB"],
    [-5, "0 MB"],
    [undefined, "0 MB"],
    [null, "0 MB"],
    [Number.NaN, "0 MB"],
    [Number.POSITIVE_INFINITY, "0 MB"],
    [1_073_217_536, "1024 MB"],
    [1024 ** 3, "1.0 GB"],
    [1_572_864, "2 MB"],
  ])("%s bytes reads %j", (b, text) => {
    expect(sizeText(b)).toBe(text);
  });
});

it.each([
  ["ok", "OK"],
  ["available", "OK"],
  ["attention", "Needs review"],
  ["partial", "Needs review"],
  ["unavailable", "Unavailable"],
  ["unknown", "Unknown"],
  ["bogus", "Unknown"],
  [undefined, "Unknown"],
])("health status %j reads %j", (status, label) => {
  expect(healthStatusLabel(status)).toBe(label);
});

it("cuts the version at the build and keeps warnings' icons", () => {
  expect(versionValue("Windows 11 Pro 24H2 (Build 26100)")).toBe("Windows 11 Pro 24H2");
  expect(versionValue("Debian GNU/Linux 12")).toBe("Debian GNU/Linux 12");
  expect(["info", "warning", "critical", "other"].map(warningIcon)).toEqual(["ℹ️", "⚠️", "🔴", ""]);
  expect(usedPct(10, 100)).toBe(90);
});

const bare: HealthInfo = {
  uptimeSeconds: 60,
  windowsVersion: "Windows 10 Home",
  disks: [],
  battery: null,
  temperatureC: null,
  warnings: [],
  tempEstimate: null,
  securityStatus: null,
  firewallStatus: null,
  windowsUpdateStatus: null,
  hardwareStatus: null,
};

describe("cards of an answer missing its records", () => {
  it("draws every card with its fallback", () => {
    const texts = [
      ...vitalCards(bare),
      ...windowsCheckCards(bare),
      ...hardwareCheckCards(bare),
    ].map((c) => [c.title, c.value, c.detail]);
    expect(texts).toEqual([
      [
        "Uptime",
        "1 min",
        "Time since your PC was last restarted. A restart now and then keeps things fresh.",
      ],
      ["Windows version", "Windows 10 Home", "Windows 10 Home"],
      ["Battery", "Unavailable", "No battery data. Desktops usually report no battery."],
      [
        "Temperature",
        "Unavailable",
        "CPU temperature is unavailable when Windows does not expose a safe sensor path.",
      ],
      ["Temp & cache estimate", "Unknown", "Temp/cache estimate is unavailable."],
      ["Windows Security", "Unknown", "Security status is unavailable."],
      ["Firewall", "Unknown", "Firewall status is unavailable."],
      ["Windows Update", "Unknown", "Windows Update status is unavailable."],
      ["Disk health", "Unknown", "Disk health is unavailable."],
      [
        "GPU",
        "Unavailable",
        "GPU identity was unavailable through the safe Windows registry path.",
      ],
      ["Fan speed", "Unavailable", "Fan speed is unavailable."],
    ]);
  });
});

describe("cards of a full answer", () => {
  const hardwareStatus = {
    battery: {
      status: "unavailable",
      percentage: 80,
      chargingState: "unavailable",
      acPowerState: "online",
      estimatedRemainingSeconds: null,
      detail: "No battery.",
    },
    cpuTemperature: { status: "unavailable", temperatureC: null, detail: "No sensor." },
    gpus: [
      { name: "RTX 4060", vendor: "NVIDIA", usagePct: null },
      { name: "UHD 770", vendor: "Intel", usagePct: null },
    ],
    diskSmart: { status: "partial", disks: [], detail: "Some disks." },
    fan: { status: "ok", rpm: 1200, detail: "Fan read." },
  };
  const info: HealthInfo = {
    ...bare,
    temperatureC: 47.5,
    tempEstimate: {
      status: "unknown",
      bytes: 5e9,
      locationsScanned: 0,
      inaccessibleEntries: 0,
      detail: "Not measured.",
    },
    securityStatus: {
      status: "ok",
      antivirus: "Defender",
      realTimeProtection: true,
      detail: "On.",
    },
    hardwareStatus,
  };

  it("reads each record", () => {
    const cards = [...vitalCards(info), ...windowsCheckCards(info), ...hardwareCheckCards(info)];
    const byTitle = Object.fromEntries(cards.map((c) => [c.title, [c.value, c.detail]]));
    expect(byTitle["Battery"]).toEqual(["Unavailable", "No battery."]);
    expect(byTitle["Temperature"]).toEqual(["48C", "No sensor."]);
    expect(byTitle["Temp & cache estimate"]).toEqual(["Unknown", "Unknown · Not measured."]);
    expect(byTitle["Windows Security"]).toEqual(["OK", "On."]);
    expect(byTitle["Disk health"]).toEqual(["Needs review", "Some disks."]);
    expect(byTitle["GPU"]).toEqual(["2 adapters", "RTX 4060 (NVIDIA) · UHD 770 (Intel)"]);
    expect(byTitle["Fan speed"]).toEqual(["1200 RPM", "Fan read."]);
  });

  it("shows a charge only for an available battery and one adapter in the singular", () => {
    const one = {
      ...info,
      hardwareStatus: {
        ...hardwareStatus,
        battery: { ...hardwareStatus.battery, status: "available" },
        gpus: hardwareStatus.gpus.slice(0, 1),
      },
    };
    expect(vitalCards(one)[2]?.value).toBe("80%");
    expect(hardwareCheckCards(one)[1]?.value).toBe("1 adapter");
  });
});
