// The Timeline page's five series, cut from the recorded snapshots for the chosen range.

import { droppedFrom } from "../../recorder/following";
import { HOUR_MS, type TimelineSnapshot } from "../../recorder/timeline";
import { firstSnapshotSince, inTimeOrder } from "../../recorder/timeOrder";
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
  { label: "1H", ms: HOUR_MS },
  { label: "6H", ms: 6 * HOUR_MS },
  { label: "24H", ms: 24 * HOUR_MS },
] as const;

// Every chart's field of the store as columns, kept from one store to the next: a new sample
// adds its point at the end and pruning moves the start, so a sample costs a few points rather
// than the whole store. The columns reach back only as far as a range has asked for, so that
// opening the page on the last hour reads the last hour, not the day. A buffer is written only past the points handed out, and a full
// one is replaced, never moved in place, so a series once handed out keeps its points.
interface Column {
  times: Float64Array;
  values: Float64Array;
  start: number;
  end: number;
}

// The store the columns follow, or null when they hold a sorted copy that no store continues;
// the columns hold the points of its snapshots from index `base` on.
let followed: readonly TimelineSnapshot[] | null = null;
let base = 0;
let columns: Column[] = [];

// Room for the samples to come, so that a full buffer is replaced only now and then.
const room = (live: number) => Math.max(4096, Math.ceil(live / 4));

function push(column: Column, time: number, value: number): void {
  if (column.end === column.times.length) {
    const live = column.end - column.start;
    const times = new Float64Array(live + room(live));
    const values = new Float64Array(times.length);
    times.set(column.times.subarray(column.start, column.end));
    values.set(column.values.subarray(column.start, column.end));
    Object.assign(column, { times, values, start: 0, end: live });
  }
  column.times[column.end] = time;
  column.values[column.end] = value;
  column.end += 1;
}

// A snapshot's value for each chart, in the charts' order, read field by field: the whole store
// goes through here when the page opens, and a read through `snapshot[field]` costs several
// times more.
const chartValues = new Float64Array(CHARTS.length);
function readChartValues(s: TimelineSnapshot): void {
  chartValues[0] = s.cpu;
  chartValues[1] = s.ramPct;
  chartValues[2] = s.diskThroughputMbps;
  chartValues[3] = s.networkThroughputMbps;
  chartValues[4] = s.healthScore;
}

// Adds a snapshot's point to each chart's column, or (with `drop`) takes it from the start of
// each; a value that is no finite number has no point.
function addPoints(s: TimelineSnapshot, drop: boolean): void {
  if (!Number.isFinite(s.timestamp)) return;
  readChartValues(s);
  for (let i = 0; i < CHARTS.length; i++) {
    const value = chartValues[i] as number;
    if (!Number.isFinite(value)) continue;
    const column = columns[i] as Column;
    if (drop) column.start += 1;
    else push(column, s.timestamp, value);
  }
}

// A point at the end of a column with room for it; a value that is no finite number has none.
function put(column: Column, time: number, value: number): void {
  if (!Number.isFinite(value)) return;
  column.times[column.end] = time;
  column.values[column.end] = value;
  column.end += 1;
}

// Columns of the time-ordered `snapshots` from index `from` on, in new buffers sized for them,
// so no point needs the room check: a longer range reads the whole store here.
function build(ordered: readonly TimelineSnapshot[], from: number): void {
  const live = ordered.length - from;
  const size = live + room(live);
  columns = CHARTS.map(() => ({
    times: new Float64Array(size),
    values: new Float64Array(size),
    start: 0,
    end: 0,
  }));
  for (let k = from; k < ordered.length; k++) {
    const s = ordered[k] as TimelineSnapshot;
    if (!Number.isFinite(s.timestamp)) continue;
    readChartValues(s);
    for (let i = 0; i < CHARTS.length; i++) {
      put(columns[i] as Column, s.timestamp, chartValues[i] as number);
    }
  }
  base = from;
}

function rebuild(snapshots: readonly TimelineSnapshot[], since: number): void {
  const ordered = inTimeOrder(snapshots)
    ? snapshots
    : [...snapshots].sort((a, b) => a.timestamp - b.timestamp);
  build(ordered, firstSnapshotSince(ordered, since));
  followed = ordered === snapshots ? snapshots : null;
}

// Brings the columns to `snapshots`, reaching back at least to `since`.
function follow(snapshots: readonly TimelineSnapshot[], since: number): void {
  const previous = followed;
  if (snapshots !== previous) {
    const dropped = previous === null ? null : droppedFrom(previous, snapshots);
    // A store with nothing in common with the last one starts afresh, from `since`.
    if (previous === null || dropped === null || dropped === previous.length) {
      rebuild(snapshots, since);
      return;
    }
    const kept = previous.length - dropped;
    if (!inTimeOrder(snapshots.slice(Math.max(0, kept - 1)))) {
      rebuild(snapshots, since);
      return;
    }
    for (let k = base; k < dropped; k++) addPoints(previous[k] as TimelineSnapshot, true);
    base = Math.max(0, base - dropped);
    for (let k = kept; k < snapshots.length; k++)
      addPoints(snapshots[k] as TimelineSnapshot, false);
    followed = snapshots;
  }
  const wanted = firstSnapshotSince(snapshots, since);
  if (wanted < base) build(snapshots, wanted);
}

// The first index of `column` whose time is at least `since`.
function firstSince(column: Column, since: number): number {
  let low = column.start;
  let high = column.end;
  while (low < high) {
    const mid = (low + high) >>> 1;
    if ((column.times[mid] as number) < since) low = mid + 1;
    else high = mid;
  }
  return low;
}

/**
 * The five charts' series of the snapshots at or after `since`, in time order, values that are
 * no finite number left out; worked out from the last store's columns.
 */
export function chartSeries(snapshots: readonly TimelineSnapshot[], since: number): Series[] {
  follow(snapshots, since);
  return columns.map((column) => {
    const from = firstSince(column, since);
    return {
      times: column.times.subarray(from, column.end),
      values: column.values.subarray(from, column.end),
    };
  });
}
