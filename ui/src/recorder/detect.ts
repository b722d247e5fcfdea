import { fixed } from "../format/number";
import type { TimelineEvent, TimelineSnapshot, TimelineStore } from "./timeline";
import { pageWords } from "../client/system";

/** More than this between two snapshots is a recording gap. */
export const RECORDING_GAP_MS = 1_800_000;
/** How many stored snapshots, before the new one, the idle rule looks back over. */
export const RECENT_WINDOW = 24;

const SPIKE_LINE = 90;
const DISK_SPIKE_MBPS = 80;
const NETWORK_SPIKE_MBPS = 50;
const HEALTH_DROP_POINTS = 15;
const IDLE_MIN_SNAPSHOTS = 12;
const IDLE_MIN_SPAN_MS = 600_000;

type Detected = Pick<TimelineEvent, "type" | "severity" | "title" | "explanation" | "whyItMatters">;

function isQuiet(s: TimelineSnapshot): boolean {
  return s.cpu < 8 && s.diskThroughputMbps < 2 && s.networkThroughputMbps < 0.5;
}

function idleWindow(recent: readonly TimelineSnapshot[]): boolean {
  const first = recent[0];
  const last = recent[recent.length - 1];
  return (
    first !== undefined &&
    last !== undefined &&
    recent.length >= IDLE_MIN_SNAPSHOTS &&
    recent.every(isQuiet) &&
    last.timestamp - first.timestamp >= IDLE_MIN_SPAN_MS
  );
}

/** A spike rule's jump: at least the line, and at least `factor` times the previous value. */
function jumped(value: number, previous: number | undefined, line: number, factor: number) {
  return value >= line && (previous === undefined || value >= Math.max(line, factor * previous));
}

function rules(
  prev: TimelineSnapshot | null | undefined,
  s: TimelineSnapshot,
  recent: readonly TimelineSnapshot[],
): Detected[] {
  const found: Detected[] = [];
  if (prev && s.timestamp - prev.timestamp > RECORDING_GAP_MS) {
    found.push({
      type: "system_restart",
      severity: "minor",
      title: "Timeline recording resumed after a long gap.",
      explanation: "Orvane was not receiving samples for more than 30 minutes.",
      whyItMatters:
        "This can happen after a restart, sleep, sign-out, or closing Orvane. It helps explain missing chart data before the next slowdown.",
    });
  }
  if (s.cpu >= SPIKE_LINE && !(prev && prev.cpu >= SPIKE_LINE)) {
    found.push({
      type: "cpu_spike",
      severity: "severe",
      title: `CPU spiked to ${fixed(s.cpu, 0)}%.`,
      explanation: "The processor crossed 90% usage.",
      whyItMatters:
        "When CPU is saturated, games, browsers, and app switching can stutter because foreground work has to wait.",
    });
  }
  if (s.ramPct >= SPIKE_LINE && !(prev && prev.ramPct >= SPIKE_LINE)) {
    found.push({
      type: "ram_pressure",
      severity: "severe",
      title: `RAM usage reached ${fixed(s.ramPct, 0)}%.`,
      explanation: "Memory crossed the 90% pressure line.",
      whyItMatters: `At very high RAM usage, ${pageWords.name} may page to disk, which can make the whole PC feel sticky.`,
    });
  }
  if (prev && prev.healthScore - s.healthScore >= HEALTH_DROP_POINTS) {
    found.push({
      type: "health_drop",
      severity: s.severity,
      title: `Health score dropped by ${fixed(prev.healthScore - s.healthScore, 0)} points.`,
      explanation: `The score moved from ${fixed(prev.healthScore, 0)} to ${fixed(s.healthScore, 0)}.`,
      whyItMatters:
        "A sharp score drop usually means a new bottleneck appeared rather than a gradual background load.",
    });
  }
  if (jumped(s.diskThroughputMbps, prev?.diskThroughputMbps, DISK_SPIKE_MBPS, 2)) {
    found.push({
      type: "disk_spike",
      severity: "moderate",
      title: `Disk throughput jumped to ${fixed(s.diskThroughputMbps, 1)} MB/s.`,
      explanation: "Orvane saw a large increase in read/write activity.",
      whyItMatters:
        "Heavy disk work can delay loading screens, app launches, file browsing, and virtual memory.",
    });
  }
  if (jumped(s.networkThroughputMbps, prev?.networkThroughputMbps, NETWORK_SPIKE_MBPS, 3)) {
    found.push({
      type: "large_download",
      severity: "minor",
      title: `Network traffic jumped to ${fixed(s.networkThroughputMbps, 1)} Mbps.`,
      explanation: "A large download or sync likely began.",
      whyItMatters:
        "Downloads can compete with games, video calls, and cloud apps even when CPU looks normal.",
    });
  }
  if (idleWindow(recent)) {
    found.push({
      type: "long_idle",
      severity: "healthy",
      title: "The PC was idle for about 10 minutes.",
      explanation: "CPU, disk, and network stayed quiet.",
      whyItMatters: "This gives you a clean baseline before the next spike or slowdown.",
    });
  }
  return found;
}

/**
 * The events the new snapshot `s` produces against the previous one and the recent window (the
 * last stored snapshots with `s` last), in rule order, each without processes.
 */
export function detectEvents(
  prev: TimelineSnapshot | null | undefined,
  s: TimelineSnapshot,
  recent: readonly TimelineSnapshot[],
): TimelineEvent[] {
  return rules(prev, s, recent).map((found) => ({
    id: `${found.type}-${String(s.timestamp)}`,
    timestamp: s.timestamp,
    ...found,
    likelyProcesses: [],
  }));
}

/**
 * Whether the new snapshot `s` continues a quiet stretch that has had its idle event already. A
 * stretch is a run of quiet snapshots without a recording gap between them; it gets one event,
 * however long it lasts, and a busy snapshot or a gap ends it.
 */
export function idleAlreadyReported(store: TimelineStore, s: TimelineSnapshot): boolean {
  let lastIdle: number | undefined;
  for (const e of store.events) if (e.type === "long_idle") lastIdle = e.timestamp;
  if (lastIdle === undefined) return false;
  let later = s;
  for (let i = store.snapshots.length - 1; i >= 0; i--) {
    const before = store.snapshots[i];
    if (!before || !isQuiet(later) || later.timestamp - before.timestamp > RECORDING_GAP_MS) {
      return false;
    }
    if (before.timestamp <= lastIdle) return before.timestamp === lastIdle && isQuiet(before);
    later = before;
  }
  return false;
}
