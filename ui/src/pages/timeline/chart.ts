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

export interface ChartPoint {
  timestamp: number;
  value: number;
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
export function fullRange(points: readonly ChartPoint[], now: number): TimeRange {
  const first = points[0];
  const last = points.at(-1);
  const start = first ? first.timestamp : now - EMPTY_LOOKBACK_MS;
  const end = Math.max(last ? last.timestamp : now, start + 1);
  return { start, end };
}

export function inView<T extends { timestamp: number }>(items: readonly T[], view: TimeRange): T[] {
  return items.filter((item) => item.timestamp >= view.start && item.timestamp <= view.end);
}

/** The fixed maximum, or 15% of headroom above the largest value (and never below 1.15). */
export function scaleMax(points: readonly ChartPoint[], fixedMax?: number): number {
  if (fixedMax !== undefined) return fixedMax;
  let largest = 1;
  for (const point of points) if (point.value > largest) largest = point.value;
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
 * The points worth drawing: all of them up to one per horizontal unit; beyond that, for each
 * unit column its first, lowest, highest and last point in time order, which draws the same line.
 */
export function reducePoints(
  points: readonly ChartPoint[],
  view: TimeRange,
): readonly ChartPoint[] {
  if (points.length <= PLOT_WIDTH) return points;
  const span = view.end - view.start || 1;
  const kept: ChartPoint[] = [];
  let column = -1;
  let first = 0;
  let low = 0;
  let high = 0;
  const flush = (lastIndex: number) => {
    const picks = [first, low, high, lastIndex].sort((a, b) => a - b);
    let previous = -1;
    for (const index of picks) {
      if (index !== previous) kept.push(points[index] as ChartPoint);
      previous = index;
    }
  };
  for (let i = 0; i < points.length; i++) {
    const point = points[i] as ChartPoint;
    const at = Math.min(
      Math.floor(((point.timestamp - view.start) * PLOT_WIDTH) / span),
      PLOT_WIDTH - 1,
    );
    if (at !== column) {
      if (column >= 0) flush(i - 1);
      column = at;
      first = low = high = i;
    } else {
      if (point.value < (points[low] as ChartPoint).value) low = i;
      if (point.value > (points[high] as ChartPoint).value) high = i;
    }
  }
  flush(points.length - 1);
  return kept;
}

// Path coordinates to a hundredth of a unit: finer than any screen shows, and short to write.
const coord = (value: number) => Math.round(value * 100) / 100;

/** SVG path data: a move to the first point, quadratic curves through the midpoints, a smooth end. */
export function linePath(points: readonly ChartPoint[], view: TimeRange, max: number): string {
  const n = points.length;
  if (n === 0) return "";
  const xs = points.map((p) => coord(xOf(p.timestamp, view)));
  const ys = points.map((p) => coord(yOf(p.value, max)));
  const parts = [`M ${xs[0]} ${ys[0]}`];
  if (n === 1) return parts[0] as string;
  for (let i = 1; i < n; i++) {
    const px = xs[i - 1] as number;
    const py = ys[i - 1] as number;
    parts.push(`Q ${px} ${py} ${(px + (xs[i] as number)) / 2} ${(py + (ys[i] as number)) / 2}`);
  }
  parts.push(`T ${xs[n - 1]} ${ys[n - 1]}`);
  return parts.join(" ");
}

/** The line closed down to the baseline, for two points or more; empty otherwise. */
export function areaPath(points: readonly ChartPoint[], view: TimeRange, max: number): string {
  const first = points[0];
  const last = points.at(-1);
  if (points.length < 2 || !first || !last) return "";
  const lastX = coord(xOf(last.timestamp, view));
  const firstX = coord(xOf(first.timestamp, view));
  return `${linePath(points, view, max)} L ${lastX} ${BASELINE} L ${firstX} ${BASELINE} Z`;
}

/** The visible point nearest to the pointer's horizontal share of the chart; the earlier on ties. */
export function nearestPoint(
  points: readonly ChartPoint[],
  view: TimeRange,
  fraction: number,
): ChartPoint | null {
  const target = view.start + fraction * (view.end - view.start);
  let best: ChartPoint | null = null;
  let bestDistance = Infinity;
  for (const point of points) {
    const distance = Math.abs(point.timestamp - target);
    if (distance < bestDistance) {
      best = point;
      bestDistance = distance;
    }
  }
  return best;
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
