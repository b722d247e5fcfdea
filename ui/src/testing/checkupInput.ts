// A quiet, healthy PC as checkup input, for tests to change one signal at a time.

import type { HardwareStatus, ProcessEntry, StartupApp, TempEstimate } from "../client/types";
import type { CheckupInput } from "../reports/checkup/types";

export const NOW = Date.UTC(2026, 5, 1, 12, 0, 0);

export function quietHardware(): HardwareStatus {
  return {
    battery: {
      status: "available",
      percentage: 80,
      chargingState: "charging",
      acPowerState: "online",
      estimatedRemainingSeconds: null,
      detail: "Battery reported by Windows.",
    },
    cpuTemperature: { status: "available", temperatureC: 50, detail: "Sensor read." },
    gpus: [{ name: "Radeon RX 6600", vendor: "AMD", usagePct: null }],
    diskSmart: { status: "ok", disks: [], detail: "All disks report OK." },
    fan: { status: "available", rpm: 1200, detail: "Fan read." },
  };
}

/** A typical desktop: no battery, no temperature sensor, no fan reading, one GPU, disks OK. */
export function typicalDesktopHardware(): HardwareStatus {
  const hw = quietHardware();
  return {
    ...hw,
    battery: { ...hw.battery, status: "unavailable", percentage: null, chargingState: "unknown" },
    cpuTemperature: { status: "unavailable", temperatureC: null, detail: "No sensor." },
    fan: { status: "unavailable", rpm: null, detail: "No fan reading." },
  };
}

/** Checkup input whose lists a test may push to. */
export interface TestCheckupInput extends CheckupInput {
  processes: Pick<ProcessEntry, "name" | "cpu" | "ramMb">[];
  startupApps: Pick<StartupApp, "enabled" | "impact">[];
}

/** 1 GB found in four temp folders, none locked. */
export function quietTemp(bytes = 1024 ** 3): TempEstimate {
  return { status: "ok", bytes, locationsScanned: 4, inaccessibleEntries: 0, detail: "Estimated." };
}

export function quietInput(): TestCheckupInput {
  return {
    metrics: {
      cpu: 10,
      ram: { usedMb: 4000, totalMb: 16000 },
      disk: { readMbps: 1, writeMbps: 1, activePct: 5 },
      network: { downMbps: 0, upMbps: 0 },
      gpu: null,
      status: "healthy",
    },
    processes: [
      { name: "Code.exe", cpu: 5, ramMb: 800 },
      { name: "svchost.exe", cpu: 1, ramMb: 100 },
    ],
    systemInfo: {
      uptimeSeconds: 2 * 86_400,
      disks: [{ name: "C:", freeGb: 300, totalGb: 500 }],
      tempEstimate: quietTemp(),
      securityStatus: {
        status: "ok",
        antivirus: "Microsoft Defender",
        realTimeProtection: true,
        detail: "Protected.",
      },
      firewallStatus: {
        status: "ok",
        domainEnabled: true,
        privateEnabled: true,
        publicEnabled: true,
        detail: "All profiles on.",
      },
      windowsUpdateStatus: {
        status: "ok",
        pendingReboot: false,
        serviceEnabled: true,
        detail: "Up to date.",
      },
      hardwareStatus: quietHardware(),
    },
    startupApps: [],
    analysis: {
      healthScore: 95,
      summary: "Your PC looks healthy.",
      issues: [],
      recommendations: [],
    },
    timelineSnapshots: [],
    timelineEvents: [],
    timelineInsights: [],
    startedAt: NOW - 6500,
    completedAt: NOW,
  };
}
