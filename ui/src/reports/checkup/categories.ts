// The thirteen category scores. Each starts from 100 and loses fixed penalties; a signal the PC
// did not give is scored 80 and marked, so it neither passes nor drags the report down far.

import type { HardwareStatus } from "../../client/types";
import { fixed } from "../../format/number";
import { DAY_S, GIB, type CheckupFacts } from "./facts";
import { byteText, memoryText, percentOf, switchText } from "./texts";
import type {
  CategoryId,
  CategoryStatus,
  CheckupCategory,
  CheckupInput,
  CheckupSystemInfo,
} from "./types";
import { pageWords } from "../../client/system";

/** Report order, labels and weights in the overall score. */
export const CATEGORIES: readonly { id: CategoryId; label: string; weight: number }[] = [
  { id: "cpu", label: "CPU health", weight: 1.2 },
  { id: "memory", label: "Memory health", weight: 1.2 },
  { id: "disk", label: "Disk usage", weight: 1 },
  { id: "startup", label: "Startup impact", weight: 0.9 },
  { id: "processes", label: "Running processes", weight: 1 },
  { id: "uptime", label: pageWords.uptimeLabel, weight: 0.7 },
  { id: "analysis", label: "Performance Analysis", weight: 1.4 },
  { id: "timeline", label: "Timeline trends", weight: 0.9 },
  { id: "temporary_files", label: "Temporary files", weight: 0.45 },
  { id: "windows_update", label: pageWords.updateName, weight: 0.45 },
  { id: "security", label: "Security status", weight: 0.45 },
  { id: "firewall", label: "Firewall status", weight: 0.45 },
  { id: "hardware", label: "Hardware Monitor", weight: 0.55 },
];

const LABELS = Object.fromEntries(CATEGORIES.map((c) => [c.id, c.label])) as Record<
  CategoryId,
  string
>;

/** Penalty of the first threshold `value` reaches, from a table ordered highest first. */
function penalty(value: number, steps: readonly (readonly [number, number])[]): number {
  return steps.find(([atLeast]) => value >= atLeast)?.[1] ?? 0;
}

function statusOf(score: number): CategoryStatus {
  if (score < 55) return "critical";
  if (score < 85) return "warning";
  return "passed";
}

export function categorySummary(id: CategoryId, score: number): string {
  const label = LABELS[id];
  if (score >= 90) return `${label} looks strong.`;
  if (score >= 75) return `${label} is usable, with a little room to improve.`;
  if (score >= 55) return `${label} needs attention.`;
  return `${label} is likely affecting performance.`;
}

export function scoreCategory(id: CategoryId, raw: number, details: string[]): CheckupCategory {
  const score = Math.min(100, Math.max(0, Math.round(raw)));
  return {
    id,
    label: LABELS[id],
    score,
    status: statusOf(score),
    summary: categorySummary(id, score),
    details,
  };
}

function unavailableCategory(id: CategoryId, summary: string, details: string[]): CheckupCategory {
  return {
    id,
    label: LABELS[id],
    score: 80,
    status: "warning",
    summary,
    details,
    placeholder: true,
  };
}

// A source's own sentence, or ours when it gave none.
function detailOr(record: { detail: string } | null | undefined, fallback: string): string {
  return record?.detail ? record.detail : fallback;
}

const NO_PROCESSES = "No process list was available.";

function cpuCategory(input: CheckupInput, facts: CheckupFacts): CheckupCategory {
  const { cpu } = input.metrics;
  const top = facts.topCpu;
  const raw =
    100 -
    penalty(cpu, [
      [90, 42],
      [75, 24],
      [55, 10],
    ]) -
    (top && top.cpu >= 35 ? 12 : 0);
  return scoreCategory("cpu", raw, [
    `Current CPU usage is ${fixed(cpu, 0)}%.`,
    top ? `Top CPU process is ${top.name} at ${fixed(top.cpu, 0)}%.` : NO_PROCESSES,
  ]);
}

function memoryCategory(input: CheckupInput, facts: CheckupFacts): CheckupCategory {
  const { usedMb, totalMb } = input.metrics.ram;
  const pct = facts.memoryPct;
  const top = facts.topMemory;
  const raw =
    100 -
    penalty(pct, [
      [92, 45],
      [84, 26],
      [72, 10],
    ]);
  return scoreCategory("memory", raw, [
    `${memoryText(usedMb)} of ${memoryText(totalMb)} is in use (${fixed(pct, 0)}%).`,
    top ? `Largest memory process is ${top.name} using ${memoryText(top.ramMb)}.` : NO_PROCESSES,
  ]);
}

/** The disk with the least free share (the first on ties), and that share; 100 without disks. */
export function tightestDisk(disks: CheckupSystemInfo["disks"]) {
  let tightest: CheckupSystemInfo["disks"][number] | undefined;
  let lowest = 100;
  for (const disk of disks) {
    const free = percentOf(disk.freeGb, disk.totalGb);
    if (tightest === undefined || free < lowest) {
      tightest = disk;
      lowest = free;
    }
  }
  return { tightest, lowest: tightest ? lowest : 100 };
}

function diskCategory(input: CheckupInput): CheckupCategory {
  const { tightest, lowest } = tightestDisk(input.systemInfo.disks);
  const { readMbps, writeMbps, activePct } = input.metrics.disk;
  const throughput = readMbps + writeMbps;
  let activity = 0;
  if (activePct >= 90 || throughput >= 100) activity = 18;
  else if (throughput >= 50) activity = 8;
  const space = lowest < 5 ? 42 : lowest < 12 ? 24 : lowest < 20 ? 10 : 0;
  return scoreCategory("disk", 100 - space - activity, [
    tightest
      ? `${tightest.name} has ${fixed(tightest.freeGb, 0)} GB free of ${fixed(tightest.totalGb, 0)} GB.`
      : "No disk capacity data was available.",
    `Disk activity is ${fixed(activePct, 0)}% active with ${fixed(throughput, 1)} MB/s throughput.`,
  ]);
}

function startupCategory(facts: CheckupFacts): CheckupCategory {
  const high = facts.highStartup;
  const medium = facts.mediumStartup;
  return scoreCategory("startup", 100 - 12 * high - 6 * medium, [
    `${high} high-impact and ${medium} medium-impact startup apps are enabled.`,
    "Startup impact is based on the existing Startup Apps list.",
  ]);
}

function processesCategory(input: CheckupInput, facts: CheckupFacts): CheckupCategory {
  const { processes } = input;
  const busy = processes.filter((p) => p.cpu >= 10).length;
  const active = processes.filter((p) => p.cpu > 0.1).length;
  const raw =
    100 -
    penalty(busy, [
      [8, 22],
      [4, 12],
      [2, 6],
    ]) -
    penalty(active, [
      [180, 12],
      [120, 6],
    ]);
  const { topCpu, topMemory } = facts;
  return scoreCategory("processes", raw, [
    `${processes.length} processes were inspected.`,
    `${busy} processes are using 10% CPU or more.`,
    topCpu && topMemory
      ? `Top process signals: ${topCpu.name} for CPU, ${topMemory.name} for memory.`
      : "Top process signals were unavailable.",
  ]);
}

function uptimeCategory(input: CheckupInput): CheckupCategory {
  const days = input.systemInfo.uptimeSeconds / DAY_S;
  const raw =
    100 -
    penalty(days, [
      [21, 24],
      [14, 16],
      [7, 8],
    ]);
  return scoreCategory("uptime", raw, [
    `${pageWords.name} has been running for ${fixed(days, 1)} days.`,
    days >= 7
      ? "Long uptime can leave updates, drivers, and memory leaks waiting for a restart."
      : "Uptime is within a normal range.",
  ]);
}

function analysisCategory(input: CheckupInput): CheckupCategory {
  const { healthScore, summary, issues, recommendations } = input.analysis;
  return scoreCategory("analysis", healthScore, [
    summary,
    `${issues.length} issue(s) and ${recommendations.length} recommendation(s) came from Performance Analysis.`,
  ]);
}

function timelineCategory(input: CheckupInput, facts: CheckupFacts): CheckupCategory {
  const recent = facts.recentEvents;
  const severe = recent.filter((e) => e.severity === "severe").length;
  const moderate = recent.filter((e) => e.severity === "moderate").length;
  const firstInsight = input.timelineInsights[0];
  return scoreCategory("timeline", 100 - 18 * severe - 10 * moderate - 6 * facts.troubledInsights, [
    `${input.timelineSnapshots.length} timeline sample(s) are available.`,
    `${recent.length} event(s) were recorded in the last hour.`,
    firstInsight ? firstInsight.summary : "No timeline trend has been identified yet.",
  ]);
}

function temporaryFilesCategory({ tempEstimate: est }: CheckupSystemInfo): CheckupCategory {
  if (!est || est.status === "unknown") {
    return unavailableCategory("temporary_files", "Temporary/cache estimate is unavailable.", [
      detailOr(est, `${pageWords.name} temp/cache locations could not be scanned.`),
      "No files were deleted or changed.",
    ]);
  }
  const gb = est.bytes / GIB;
  const raw =
    100 -
    penalty(gb, [
      [20, 28],
      [10, 18],
      [5, 10],
      [2, 4],
    ]);
  const category = scoreCategory("temporary_files", raw, [
    `${byteText(est.bytes)} estimated in temporary/cache locations.`,
    `${est.locationsScanned} location(s) scanned.`,
    est.inaccessibleEntries > 0
      ? `${est.inaccessibleEntries} inaccessible item(s) skipped.`
      : "No inaccessible temp/cache items were reported.",
    "Estimate only. Orvane did not delete or change files.",
  ]);
  if (est.status !== "partial") return { ...category, placeholder: false };
  return {
    ...category,
    summary: "Temporary/cache estimate is partial because some locations were inaccessible.",
    placeholder: true,
  };
}

function windowsUpdateCategory({ windowsUpdateStatus: wu }: CheckupSystemInfo): CheckupCategory {
  if (!wu || wu.status === "unknown") {
    return unavailableCategory("windows_update", `${pageWords.updateName} status is unavailable.`, [
      detailOr(wu, `Orvane could not read ${pageWords.updateInSentence} status.`),
    ]);
  }
  const raw = wu.status === "ok" ? 92 : wu.pendingReboot === true ? 62 : 70;
  return scoreCategory("windows_update", raw, [
    `Pending reboot: ${switchText(wu.pendingReboot)}.`,
    `${pageWords.updateSwitch} enabled: ${switchText(wu.serviceEnabled)}.`,
    wu.detail,
  ]);
}

function securityCategory({ securityStatus: sec }: CheckupSystemInfo): CheckupCategory {
  if (!sec || sec.status === "unknown") {
    return unavailableCategory("security", `${pageWords.securityName} status is unavailable.`, [
      detailOr(sec, `Orvane could not read ${pageWords.securitySource} status.`),
    ]);
  }
  return scoreCategory("security", sec.status === "ok" ? 95 : 45, [
    `Antivirus: ${sec.antivirus}.`,
    `Real-time protection: ${switchText(sec.realTimeProtection ?? false)}.`,
    sec.detail,
  ]);
}

function firewallCategory({ firewallStatus: fw }: CheckupSystemInfo): CheckupCategory {
  if (!fw || fw.status === "unknown") {
    return unavailableCategory("firewall", `${pageWords.firewallName} status is unavailable.`, [
      detailOr(fw, "Orvane could not read firewall profile status."),
    ]);
  }
  const profiles = [fw.domainEnabled, fw.privateEnabled, fw.publicEnabled];
  const off = profiles.filter((enabled) => enabled === false).length;
  const raw = fw.status === "ok" ? 96 : off >= 2 ? 42 : 68;
  return scoreCategory("firewall", raw, [
    `Domain firewall: ${switchText(fw.domainEnabled)}.`,
    `Private firewall: ${switchText(fw.privateEnabled)}.`,
    `Public firewall: ${switchText(fw.publicEnabled)}.`,
    fw.detail,
  ]);
}

const NOT_READ = new Set(["unavailable", "unknown"]);

/** Battery low and on battery power: the one case where power is a performance risk. */
export function lowOnBattery(hw: HardwareStatus): boolean {
  const { battery } = hw;
  return (
    battery.status === "available" &&
    battery.acPowerState === "offline" &&
    (battery.percentage ?? 100) <= 15
  );
}

function hardwareDetails(hw: HardwareStatus): string[] {
  const { battery, cpuTemperature, gpus, diskSmart, fan } = hw;
  const percentage = battery.percentage === null ? "unknown" : fixed(battery.percentage, 0);
  const temperature = cpuTemperature.temperatureC;
  return [
    `Battery: ${battery.status === "available" ? `${percentage}% ${battery.chargingState}` : "Unavailable"}.`,
    `CPU temperature: ${temperature === null ? "Unavailable" : `${fixed(temperature, 0)}C`}.`,
    `GPU adapters: ${gpus.length > 0 ? gpus.map((g) => `${g.name} (${g.vendor})`).join(", ") : "Unavailable"}.`,
    `Disk health: ${diskSmart.status}.`,
    `Fan speed: ${fan.rpm === null ? "Unavailable" : `${fixed(fan.rpm, 0)} RPM`}.`,
  ];
}

function hardwareCategory({ hardwareStatus: hw }: CheckupSystemInfo): CheckupCategory {
  if (!hw) {
    return unavailableCategory("hardware", "Hardware Monitor signals are unavailable.", [
      "Orvane could not read hardware monitor data in this runtime.",
    ]);
  }
  const disk = hw.diskSmart.status === "attention" ? 42 : hw.diskSmart.status === "unknown" ? 8 : 0;
  const battery = lowOnBattery(hw) ? 14 : 0;
  const heat = penalty(hw.cpuTemperature.temperatureC ?? 0, [
    [90, 36],
    [80, 18],
  ]);
  const missing = [
    NOT_READ.has(hw.battery.status),
    NOT_READ.has(hw.cpuTemperature.status),
    hw.gpus.length === 0,
    NOT_READ.has(hw.fan.status),
  ].filter(Boolean).length;
  // A PC that simply exposes few sensors is not unhealthy: it settles at 80 unless a real
  // signal says otherwise.
  const fewSensors = missing >= 3 && disk <= 8 && battery === 0 && heat === 0;
  const category = scoreCategory(
    "hardware",
    fewSensors ? 80 : 100 - disk - battery - heat - 2 * missing,
    hardwareDetails(hw),
  );
  let { summary } = category;
  if (hw.diskSmart.status === "attention") {
    summary = "Hardware Monitor found disk health that needs attention.";
  } else if (missing >= 3) {
    summary = "Hardware Monitor is available, but several sensors are not exposed by this PC.";
  }
  return { ...category, summary, placeholder: missing > 0 };
}

/** The thirteen categories in report order. */
export function buildCategories(input: CheckupInput, facts: CheckupFacts): CheckupCategory[] {
  const info = input.systemInfo;
  return [
    cpuCategory(input, facts),
    memoryCategory(input, facts),
    diskCategory(input),
    startupCategory(facts),
    processesCategory(input, facts),
    uptimeCategory(input),
    analysisCategory(input),
    timelineCategory(input, facts),
    temporaryFilesCategory(info),
    windowsUpdateCategory(info),
    securityCategory(info),
    firewallCategory(info),
    hardwareCategory(info),
  ];
}
