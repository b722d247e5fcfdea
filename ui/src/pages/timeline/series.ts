// The Timeline page's five series, cut from the recorded snapshots for the chosen range.

import { SPARKLINE_WIDTH } from "../../components/sparkline";
import type { TimelineSnapshot } from "../../recorder/timeline";
import type { Series } from "./chart";

export type SeriesField =
  "cpu" | "ramPct" | "diskThroughputMbps" | "networkThroughputMbps" | "healthScore";

export interface ChartLayout {
  title: string;
  field: SeriesField;
  suffix: string;
  color: string;
  max?: number;
}

export const CHARTS: readonly ChartLayout[] = [
  { title: "CPU", field: "cpu", suffix: "%", color: "var(--accent)", max: 100 },
  { title: "RAM", field: "ramPct", suffix: "%", color: "var(--purple)", max: 100 },
  { title: "Disk", field: "diskThroughputMbps", suffix: " MB/s", color: "var(--teal)" },
  { title: "Network", field: "networkThroughputMbps", suffix: " Mbps", color: "var(--green)" },
  { title: "Health Score", field: "healthScore", suffix: "", color: "var(--amber)", max: 100 },
];

export const RANGES = [
  { label: "1H", ms: 3600 * 1000 },
  { label: "6H", ms: 360 * 60 * 1000 },
  { label: "24H", ms: 1440 * 60 * 1000 },
] as const;

/**
 * The snapshots at or after `since`, in time order. The store is kept in time order; a clock
 * set back can break that, and the charts need ordered times.
 */
export function snapshotsSince(
  snapshots: readonly TimelineSnapshot[],
  since: number,
): readonly TimelineSnapshot[] {
  const kept = snapshots.filter((s) => s.timestamp >= since);
  for (let i = 1; i < kept.length; i++) {
    if ((kept[i] as TimelineSnapshot).timestamp < (kept[i - 1] as TimelineSnapshot).timestamp) {
      return kept.sort((a, b) => a.timestamp - b.timestamp);
    }
  }
  return kept;
}

/** One field of the snapshots as a series; a value that is no finite number is left out. */
export function seriesOf(snapshots: readonly TimelineSnapshot[], field: SeriesField): Series {
  const times = new Float64Array(snapshots.length);
  const values = new Float64Array(snapshots.length);
  let n = 0;
  for (const snapshot of snapshots) {
    const value = snapshot[field];
    if (!Number.isFinite(value) || !Number.isFinite(snapshot.timestamp)) continue;
    times[n] = snapshot.timestamp;
    values[n] = value;
    n++;
  }
  return { times: times.subarray(0, n), values: values.subarray(0, n) };
}

/**
 * Values for a sparkline, which places them evenly across its 160 units. Up to four per unit
 * are drawn as they are; a longer list is cut into 160 equal runs, each drawn as its first,
 * lowest, highest and last value in list order, so each run keeps its place and its extremes.
 */
export function sparklineValues(values: ArrayLike<number>, columns = SPARKLINE_WIDTH): number[] {
  const n = values.length;
  if (n <= 4 * columns) return Array.from(values);
  const kept: number[] = [];
  for (let c = 0; c < columns; c++) {
    const from = Math.floor((c * n) / columns);
    const to = Math.floor(((c + 1) * n) / columns);
    let low = from;
    let high = from;
    for (let i = from + 1; i < to; i++) {
      if ((values[i] as number) < (values[low] as number)) low = i;
      if ((values[i] as number) > (values[high] as number)) high = i;
    }
    const [a, b] = low < high ? [low, high] : [high, low];
    kept.push(
      values[from] as number,
      values[a] as number,
      values[b] as number,
      values[to - 1] as number,
    );
  }
  return kept;
}
