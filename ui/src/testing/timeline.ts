// Small records for the recorder's tests.

import type { ProcessEntry } from "../client/types";
import type { LikelyProcess, TimelineEvent, TimelineSnapshot } from "../recorder/timeline";

export const T0 = Date.UTC(2026, 0, 10, 9, 0, 0);
export const MINUTE = 60_000;

/** A quiet healthy snapshot at `timestamp`, with the given changes. */
export function snap(timestamp: number, changes: Partial<TimelineSnapshot> = {}): TimelineSnapshot {
  return {
    timestamp,
    cpu: 3,
    ramPct: 40,
    ramUsedMb: 6554,
    diskThroughputMbps: 0.5,
    networkThroughputMbps: 0.1,
    healthScore: 95,
    severity: "healthy",
    ...changes,
  };
}

/** An event of `type` at `timestamp` without processes, with the given changes. */
export function event(
  type: string,
  timestamp: number,
  changes: Partial<TimelineEvent> = {},
): TimelineEvent {
  return {
    id: `${type}-${String(timestamp)}`,
    timestamp,
    type,
    severity: "severe",
    title: `${type} title`,
    explanation: "seen",
    whyItMatters: "matters",
    likelyProcesses: [],
    ...changes,
  };
}

export function likely(name: string, cpu: number, ramMb: number, pid = 100): LikelyProcess {
  return { pid, name, cpu, ramMb };
}

export function processEntry(pid: number, name: string, cpu: number, ramMb: number): ProcessEntry {
  return { pid, name, cpu, ramMb, diskMbps: 0, netMbps: 0, status: "running" };
}
