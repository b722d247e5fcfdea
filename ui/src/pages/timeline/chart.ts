// The geometry of one timeline chart in its own 760 × 220 box: the time and value mapping, the
// smoothed line and its area, the markers, hover and the view controls. Pure, so the drawing
// can be checked with plain numbers.

import {
  pathSoFar,
  startPath,
  writeBlank,
  writeCommand,
  writeText,
  writeTwentieths,
} from "./pathWriter";

export const CHART_WIDTH = 760;
export const CHART_HEIGHT = 220;
export const LEFT = 34;
const TOP = 24;
export const BASELINE = CHART_HEIGHT - 24;
/** The drawing's horizontal units between the axes, also the most columns a line can show. */
export const PLOT_WIDTH = CHART_WIDTH - 2 * LEFT;
export const PLOT_HEIGHT = BASELINE - TOP;
const MIN_SPAN_MS = 60_000;
const EMPTY_LOOKBACK_MS = 60_000;

/**
 * One chart's data as two columns, times ascending. Columns rather than point records keep a
 * full store (some 70,000 samples per series) cheap to rebuild on every sample.
 */
export interface Series {
  times: ArrayLike<number>;
  values: ArrayLike<number>;
}

/** The index range [from, to) of a series. */
export interface Slice {
  from: number;
  to: number;
}

export interface TimeRange {
  start: number;
  end: number;
}

export const AXES = {
  baseline: { x1: LEFT, y1: BASELINE, x2: LEFT + PLOT_WIDTH, y2: BASELINE },
  vertical: { x1: LEFT, y1: TOP, x2: LEFT, y2: BASELINE },
} as const;
export const MARKER_TOP = TOP;
export const MARKER_DOT_Y = 32;

/** From the first point to the last (at least a millisecond); the last minute when empty. */
export function fullRange(series: Series, now: number): TimeRange {
  const n = series.times.length;
  const start = n > 0 ? (series.times[0] as number) : now - EMPTY_LOOKBACK_MS;
  const end = Math.max(n > 0 ? (series.times[n - 1] as number) : now, start + 1);
  return { start, end };
}

// The first index whose time is at least (or, with `after`, above) t.
function searchTime(times: ArrayLike<number>, t: number, after: boolean): number {
  let low = 0;
  let high = times.length;
  while (low < high) {
    const mid = (low + high) >>> 1;
    const at = times[mid] as number;
    if (at < t || (after && at === t)) low = mid + 1;
    else high = mid;
  }
  return low;
}

/** The points with start ≤ time ≤ end. */
export function visibleSlice(series: Series, view: TimeRange): Slice {
  return {
    from: searchTime(series.times, view.start, false),
    to: searchTime(series.times, view.end, true),
  };
}

export function inView<T extends { timestamp: number }>(items: readonly T[], view: TimeRange): T[] {
  return items.filter((item) => item.timestamp >= view.start && item.timestamp <= view.end);
}

/** The fixed maximum, or 15% of headroom above the largest visible value (never below 1.15). */
export function scaleMax(series: Series, slice: Slice, fixedMax?: number): number {
  if (fixedMax !== undefined) return fixedMax;
  let largest = 1;
  for (let i = slice.from; i < slice.to; i++) {
    const value = series.values[i] as number;
    if (value > largest) largest = value;
  }
  return 1.15 * largest;
}

export function xOf(timestamp: number, view: TimeRange): number {
  const span = view.end - view.start || 1;
  return LEFT + ((timestamp - view.start) * PLOT_WIDTH) / span;
}

export function yOf(value: number, max: number): number {
  const share = Math.min(Math.max(value / Math.max(max, 1), 0), 1);
  return BASELINE - share * PLOT_HEIGHT;
}

// Coordinates in tenths of a unit, finer than any screen shows (the box is drawn at about one
// pixel per unit); the curve's midpoints then fall on twentieths, written exactly.
const tenths = (value: number) => Math.round(value * 10);

function writePair(x: number, y: number): void {
  writeTwentieths(x);
  writeBlank();
  writeTwentieths(y);
}

/**
 * The line and area paths of the points at `indices`, as SVG path data. The line: a move to the
 * first point, quadratic curves through the midpoints, a smooth end. The area (two points or
 * more; empty otherwise): the line closed down to the baseline.
 */
export function chartPaths(
  series: Series,
  indices: readonly number[],
  view: TimeRange,
  max: number,
): { line: string; area: string } {
  const n = indices.length;
  const start = indices[0];
  if (start === undefined) return { line: "", area: "" };
  const x = (i: number) => 2 * tenths(xOf(series.times[i] as number, view));
  const y = (i: number) => 2 * tenths(yOf(series.values[i] as number, max));
  startPath();
  const firstX = x(start);
  let px = firstX;
  let py = y(start);
  writeText("M ");
  writePair(px, py);
  if (n === 1) return { line: pathSoFar(), area: "" };
  for (let k = 1; k < n; k++) {
    const index = indices[k] as number;
    const nx = x(index);
    const ny = y(index);
    writeCommand("Q");
    writePair(px, py);
    writeBlank();
    writePair((px + nx) / 2, (py + ny) / 2);
    px = nx;
    py = ny;
  }
  writeCommand("T");
  writePair(px, py);
  const line = pathSoFar();
  writeCommand("L");
  writePair(px, 2 * tenths(BASELINE));
  writeCommand("L");
  writePair(firstX, 2 * tenths(BASELINE));
  writeText(" Z");
  return { line, area: pathSoFar() };
}

/** The line path of `chartPaths`. */
export function linePath(
  series: Series,
  indices: readonly number[],
  view: TimeRange,
  max: number,
): string {
  return chartPaths(series, indices, view, max).line;
}

/** The area path of `chartPaths`. */
export function areaPath(
  series: Series,
  indices: readonly number[],
  view: TimeRange,
  max: number,
): string {
  return chartPaths(series, indices, view, max).area;
}

/**
 * The index of the visible point nearest to the pointer's horizontal share of the chart (the
 * earlier one on ties), or -1 when none is visible.
 */
export function nearestIndex(
  series: Series,
  slice: Slice,
  view: TimeRange,
  fraction: number,
): number {
  if (slice.to <= slice.from) return -1;
  const target = view.start + fraction * (view.end - view.start);
  const after = Math.min(
    Math.max(searchTime(series.times, target, false), slice.from),
    slice.to - 1,
  );
  const before = Math.max(after - 1, slice.from);
  const distance = (i: number) => Math.abs((series.times[i] as number) - target);
  return distance(before) <= distance(after) ? before : after;
}

/** A proposed view held inside the full range, keeping its span where it fits. */
export function clampView(view: TimeRange, full: TimeRange): TimeRange {
  const span = view.end - view.start;
  if (span >= full.end - full.start) return full;
  if (view.start < full.start) return { start: full.start, end: full.start + span };
  if (view.end > full.end) return { start: full.end - span, end: full.end };
  return view;
}

function panBy(view: TimeRange, full: TimeRange, share: number): TimeRange {
  const shift = share * (view.end - view.start);
  return clampView({ start: view.start + shift, end: view.end + shift }, full);
}

function zoomBy(view: TimeRange, full: TimeRange, factor: number): TimeRange {
  const span = Math.max(factor * (view.end - view.start), MIN_SPAN_MS);
  const centre = (view.start + view.end) / 2;
  return clampView({ start: centre - span / 2, end: centre + span / 2 }, full);
}

export type ViewAction = "panLeft" | "zoomIn" | "zoomOut" | "reset" | "panRight";

/** The chart header's buttons in their order, with what each does to the view. */
export const VIEW_CONTROLS: readonly { action: ViewAction; label: string; tooltip?: string }[] = [
  { action: "panLeft", label: "<", tooltip: "Pan left" },
  { action: "zoomIn", label: "+", tooltip: "Zoom in" },
  { action: "zoomOut", label: "-", tooltip: "Zoom out" },
  { action: "reset", label: "Reset" },
  { action: "panRight", label: ">", tooltip: "Pan right" },
];

export function applyViewAction(action: ViewAction, view: TimeRange, full: TimeRange): TimeRange {
  switch (action) {
    case "panLeft":
      return panBy(view, full, -0.25);
    case "panRight":
      return panBy(view, full, 0.25);
    case "zoomIn":
      return zoomBy(view, full, 0.55);
    case "zoomOut":
      return zoomBy(view, full, 1.8);
    case "reset":
      return full;
  }
}
