// The geometry of one timeline chart in its own 760 × 220 box: the time and value mapping, the
// smoothed line and its area, the markers, hover and the view controls. Pure, so the drawing
// can be checked with plain numbers.

export const CHART_WIDTH = 760;
export const CHART_HEIGHT = 220;
const LEFT = 34;
const TOP = 24;
const BASELINE = CHART_HEIGHT - 24;
/** The drawing's horizontal units between the axes, also the most columns a line can show. */
export const PLOT_WIDTH = CHART_WIDTH - 2 * LEFT;
const PLOT_HEIGHT = BASELINE - TOP;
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

/**
 * The indices worth drawing: every visible point up to one per horizontal unit; beyond that,
 * for each unit column its first, lowest, highest and last point in time order, which draws
 * the same line.
 */
export function drawnIndices(series: Series, slice: Slice, view: TimeRange): number[] {
  const kept: number[] = [];
  if (slice.to - slice.from <= PLOT_WIDTH) {
    for (let i = slice.from; i < slice.to; i++) kept.push(i);
    return kept;
  }
  const { times, values } = series;
  const span = view.end - view.start || 1;
  let column = -1;
  let first = 0;
  let low = 0;
  let high = 0;
  // first ≤ low, high ≤ last: only the middle two can be out of order.
  const keep = (index: number) => {
    if (index !== kept[kept.length - 1]) kept.push(index);
  };
  const flush = (last: number) => {
    keep(first);
    keep(Math.min(low, high));
    keep(Math.max(low, high));
    keep(last);
  };
  for (let i = slice.from; i < slice.to; i++) {
    const at = Math.min(
      Math.floor((((times[i] as number) - view.start) * PLOT_WIDTH) / span),
      PLOT_WIDTH - 1,
    );
    if (at !== column) {
      if (column >= 0) flush(i - 1);
      column = at;
      first = low = high = i;
    } else {
      const value = values[i] as number;
      if (value < (values[low] as number)) low = i;
      if (value > (values[high] as number)) high = i;
    }
  }
  flush(slice.to - 1);
  return kept;
}

/**
 * The text of an integer number of hundredths as a plain number, as `String(hundredths / 100)`
 * writes it, but from integers alone: a full chart writes tens of thousands of coordinates per
 * drawing, and writing fractions is what costs.
 */
export function hundredthsText(hundredths: number): string {
  const size = Math.abs(hundredths);
  const whole = Math.floor(size / 100);
  const rest = size - whole * 100;
  const text =
    rest === 0
      ? String(whole)
      : rest % 10 === 0
        ? `${String(whole)}.${String(rest / 10)}`
        : `${String(whole)}.${rest < 10 ? "0" : ""}${String(rest)}`;
  return hundredths < 0 ? `-${text}` : text;
}

// Coordinates in tenths of a unit, finer than any screen shows (the box is drawn at about one
// pixel per unit); the curve's midpoints then fall on twentieths, written exactly in hundredths.
const tenths = (value: number) => Math.round(value * 10);

// The paths are written as character codes into one buffer, kept from one drawing to the next,
// and read out as one flat text: a chart writes thousands of coordinates on every sample, and a
// text joined piece by piece leaves as many small strings to collect and is copied again when
// the drawing takes it.
let codes = new Uint8Array(1 << 16);
let written = 0;
const decoder = new TextDecoder();
// The most a command and two coordinate pairs inside the box take.
const POINT_CODES = 48;
const ZERO = 48;
const BLANK = 32;

function makeRoom(more: number): void {
  if (written + more <= codes.length) return;
  const bigger = new Uint8Array(Math.max(2 * codes.length, written + more));
  bigger.set(codes.subarray(0, written));
  codes = bigger;
}

function writeText(text: string): void {
  makeRoom(text.length + 16);
  for (let i = 0; i < text.length; i++) codes[written++] = text.charCodeAt(i);
}

// A number of twentieths as `hundredthsText` writes it; digit by digit within the box's reach.
function writeTwentieths(twentieths: number): void {
  if (!(twentieths >= 0 && twentieths < 0x7fffffff)) {
    writeText(hundredthsText(twentieths * 5));
    return;
  }
  makeRoom(16);
  const whole = (twentieths / 20) | 0;
  const rest = (twentieths - whole * 20) * 5;
  if (whole >= 1000) {
    const text = String(whole);
    for (let i = 0; i < text.length; i++) codes[written++] = text.charCodeAt(i);
  } else {
    if (whole >= 100) codes[written++] = ZERO + ((whole / 100) | 0);
    if (whole >= 10) codes[written++] = ZERO + (((whole / 10) | 0) % 10);
    codes[written++] = ZERO + (whole % 10);
  }
  if (rest === 0) return;
  codes[written++] = 46;
  codes[written++] = ZERO + ((rest / 10) | 0);
  if (rest % 10 !== 0) codes[written++] = ZERO + (rest % 10);
}

function writePair(x: number, y: number): void {
  writeTwentieths(x);
  codes[written++] = BLANK;
  writeTwentieths(y);
}

// ' Q ', ' T ' or ' L '.
function writeCommand(letter: number): void {
  codes[written++] = BLANK;
  codes[written++] = letter;
  codes[written++] = BLANK;
}

const M = 77;
const Q = 81;
const T = 84;
const L = 76;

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
  written = 0;
  makeRoom(POINT_CODES);
  const firstX = x(start);
  let px = firstX;
  let py = y(start);
  codes[written++] = M;
  codes[written++] = BLANK;
  writePair(px, py);
  if (n === 1) return { line: decoder.decode(codes.subarray(0, written)), area: "" };
  for (let k = 1; k < n; k++) {
    const index = indices[k] as number;
    const nx = x(index);
    const ny = y(index);
    makeRoom(POINT_CODES);
    writeCommand(Q);
    writePair(px, py);
    codes[written++] = BLANK;
    writePair((px + nx) / 2, (py + ny) / 2);
    px = nx;
    py = ny;
  }
  makeRoom(POINT_CODES);
  writeCommand(T);
  writePair(px, py);
  const line = decoder.decode(codes.subarray(0, written));
  makeRoom(3 * POINT_CODES);
  writeCommand(L);
  writePair(px, 2 * tenths(BASELINE));
  writeCommand(L);
  writePair(firstX, 2 * tenths(BASELINE));
  writeText(" Z");
  return { line, area: decoder.decode(codes.subarray(0, written)) };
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
