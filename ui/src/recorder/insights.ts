import { fixed } from "../format/number";
import {
  HOUR_MS,
  severityRank,
  type TimelineEvent,
  type TimelineInsight,
  type TimelineSnapshot,
} from "./timeline";
import { snapshotsSince } from "./timeOrder";

const MIN_HOUR_SNAPSHOTS = 6;
const SPIKE_PERIOD_MS = 600_000;
const SPIKE_PERIOD_SLACK_MS = 120_000;

function mean(values: readonly number[]): number {
  return values.length === 0 ? 0 : values.reduce((sum, v) => sum + v, 0) / values.length;
}

function ramRising(hour: readonly TimelineSnapshot[]): TimelineInsight | null {
  const k = Math.max(2, Math.trunc(0.2 * hour.length));
  const early = mean(hour.slice(0, k).map((s) => s.ramPct));
  const late = mean(hour.slice(-k).map((s) => s.ramPct));
  if (late - early < 8) return null;
  return {
    id: "ram_rising",
    severity: "minor",
    title: "Memory usage is steadily rising.",
    summary: `RAM increased from about ${fixed(early, 0)}% to ${fixed(late, 0)}% over the last hour.`,
  };
}

function diskHigh(hour: readonly TimelineSnapshot[]): TimelineInsight | null {
  const avg = mean(hour.map((s) => s.diskThroughputMbps));
  const busy = hour.filter((s) => s.diskThroughputMbps >= 40).length;
  if (avg < 25 && busy / hour.length < 0.35) return null;
  return {
    id: "disk_unusually_high",
    severity: "moderate",
    title: "Disk activity is unusually high.",
    summary: `Disk throughput averaged ${fixed(avg, 1)} MB/s during the last hour.`,
  };
}

function cpuPeriodic(events: readonly TimelineEvent[]): TimelineInsight | null {
  const spikes = events.filter((e) => e.type === "cpu_spike").map((e) => e.timestamp);
  if (spikes.length < 3) return null;
  const intervals = spikes.slice(1).map((t, i) => t - (spikes[i] ?? t));
  const regular = intervals.filter(
    (gap) => Math.abs(gap - SPIKE_PERIOD_MS) <= SPIKE_PERIOD_SLACK_MS,
  ).length;
  if (!(mean(intervals) > 0) || regular < intervals.length - 1) return null;
  return {
    id: "cpu_periodic",
    severity: "minor",
    title: "CPU spikes appear roughly every 10 minutes.",
    summary: "A scheduled task, updater, sync tool, or launcher may be waking up on a timer.",
  };
}

/**
 * The trend statements of the timeline as of `reference` (the newest snapshot's time by
 * default): never empty, one reassuring or cautious line when no trend holds.
 */
export function buildInsights(
  snapshots: readonly TimelineSnapshot[],
  events: readonly TimelineEvent[],
  reference: number = snapshots[snapshots.length - 1]?.timestamp ?? Date.now(),
): TimelineInsight[] {
  const since = reference - HOUR_MS;
  const hour = snapshotsSince(snapshots, since);
  const found: TimelineInsight[] = [];
  if (hour.length >= MIN_HOUR_SNAPSHOTS) {
    const ram = ramRising(hour);
    if (ram) found.push(ram);
    const disk = diskHigh(hour);
    if (disk) found.push(disk);
  }
  const periodic = cpuPeriodic(events);
  if (periodic) found.push(periodic);
  if (found.length > 0) return found;

  const notable = events.some((e) => e.timestamp >= since && severityRank(e.severity) >= 2);
  return [
    notable
      ? {
          id: "no_significant_issues",
          severity: "minor",
          title: "No repeating trend detected yet.",
          summary: "Orvane saw events, but not enough repeated samples to identify a pattern.",
        }
      : {
          id: "no_significant_issues",
          severity: "healthy",
          title: "No significant performance issues detected.",
          summary:
            "The timeline has not found sustained CPU, memory, disk, network, or health-score trouble.",
        },
  ];
}
