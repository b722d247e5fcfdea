// What every part of the checkup reads from one input: the busiest processes, the enabled
// startup apps by impact, the last hour's events and the memory load.

import { ramPercent } from "../../client/ram";
import { HOUR_MS } from "../../recorder/timeline";
import type { CheckupInput } from "./types";

type Process = CheckupInput["processes"][number];

export const DAY_S = 86_400;
export const GIB = 1024 ** 3;

export interface CheckupFacts {
  start: number;
  end: number;
  topCpu: Process | undefined;
  topMemory: Process | undefined;
  highStartup: number;
  mediumStartup: number;
  recentEvents: CheckupInput["timelineEvents"];
  troubledInsights: number;
  memoryPct: number;
}

// Array.prototype.sort is stable, so ties keep the backend's order.
function first(processes: CheckupInput["processes"], key: "cpu" | "ramMb"): Process | undefined {
  return [...processes].sort((a, b) => b[key] - a[key])[0];
}

function enabledWithImpact(apps: CheckupInput["startupApps"], impact: string): number {
  return apps.filter((app) => app.enabled && app.impact === impact).length;
}

export function checkupFacts(input: CheckupInput, now: number): CheckupFacts {
  const end = input.completedAt ?? now;
  return {
    start: input.startedAt ?? now,
    end,
    topCpu: first(input.processes, "cpu"),
    topMemory: first(input.processes, "ramMb"),
    highStartup: enabledWithImpact(input.startupApps, "high"),
    mediumStartup: enabledWithImpact(input.startupApps, "medium"),
    recentEvents: input.timelineEvents.filter((e) => e.timestamp >= end - HOUR_MS),
    troubledInsights: input.timelineInsights.filter((i) => i.severity !== "healthy").length,
    memoryPct: ramPercent(input.metrics.ram),
  };
}

const NOISE = [
  "system",
  "registry",
  "smss.exe",
  "csrss.exe",
  "wininit.exe",
  "winlogon.exe",
  "services.exe",
  "lsass.exe",
  "svchost.exe",
  "dwm.exe",
  "fontdrvhost.exe",
  "memory compression",
];

/** Windows' own plumbing, which a user cannot trim. */
export function isNoiseProcess(name: string): boolean {
  const n = name.trim().toLowerCase();
  return NOISE.some((part) => n.includes(part));
}
