// The recorded timeline's records, shared by the recorder and every page that reads it. Records
// are never changed once built: a change makes a new record, which keeps the stored form's
// per-record cache exact.

import type { AnalysisSeverity, HardwareStatus } from "../client/types";

/** One recorded sample. The field order is the stored array's order. */
export interface TimelineSnapshot {
  readonly timestamp: number;
  readonly cpu: number;
  readonly ramPct: number;
  readonly ramUsedMb: number;
  readonly diskThroughputMbps: number;
  readonly networkThroughputMbps: number;
  readonly healthScore: number;
  readonly severity: AnalysisSeverity;
}

/** A process attached to an event. */
export interface LikelyProcess {
  readonly pid: number;
  readonly name: string;
  readonly cpu: number;
  readonly ramMb: number;
}

/** One detected event. Optional fields are absent, never undefined-valued, when unset. */
export interface TimelineEvent {
  readonly id: string;
  readonly timestamp: number;
  readonly type: string;
  readonly severity: AnalysisSeverity;
  readonly title: string;
  readonly explanation: string;
  readonly whyItMatters: string;
  readonly likelyProcesses: readonly LikelyProcess[];
  readonly probableCause?: string;
  readonly confidence?: number;
  readonly recommendations?: readonly string[];
  readonly hardwareStatus?: HardwareStatus;
}

/** The recorder's whole state: snapshots oldest first, events by ascending timestamp. */
export interface TimelineStore {
  readonly snapshots: readonly TimelineSnapshot[];
  readonly events: readonly TimelineEvent[];
}

/** A trend statement drawn from the store. */
export interface TimelineInsight {
  readonly id: string;
  readonly severity: AnalysisSeverity;
  readonly title: string;
  readonly summary: string;
}

export const TIMELINE_KEY = "orvane.performanceTimeline";
export const HOUR_MS = 3_600_000;
export const RETENTION_MS = 24 * HOUR_MS;
export const STORED_SIZE_BUDGET = 4_200_000;

export const EMPTY_STORE: TimelineStore = { snapshots: [], events: [] };

const SEVERITIES: readonly AnalysisSeverity[] = ["healthy", "minor", "moderate", "severe"];

/** The severity's rank 0–3; a word outside the scale ranks −1, below all of them. */
export function severityRank(severity: string): number {
  return SEVERITIES.indexOf(severity as AnalysisSeverity);
}

/** The severity of a stored rank; anything but 0–3 is "healthy". */
export function severityOfRank(rank: number): AnalysisSeverity {
  return (Number.isInteger(rank) && SEVERITIES[rank]) || "healthy";
}

const EVENT_LABELS: ReadonlyMap<string, string> = new Map(
  Object.entries({
    cpu_spike: "CPU spike",
    ram_pressure: "Memory pressure",
    health_drop: "Health score drop",
    disk_spike: "Disk spike",
    large_download: "Large network activity",
    defender_scan: "Defender scan",
    windows_update_activity: "Windows Update activity",
    startup_burst: "Startup launch burst",
    large_process: "Large process appeared",
    gpu_spike: "GPU spike",
    system_restart: "Recording resumed",
    long_idle: "Idle baseline",
  }),
);

/** The display label of an event's type, or its own title for a type without one. */
export function eventLabel(event: Pick<TimelineEvent, "type" | "title">): string {
  return EVENT_LABELS.get(event.type) ?? event.title;
}
