// A chart's line when its view holds more points than the box has units: each column's first,
// lowest, highest and last point, on columns of a grid fixed in time rather than to the view,
// drawn in pieces of 64 columns. A piece's coordinates count from a point of the grid that the
// view passes only every 1024 columns, so a new sample changes only the pieces at the view's
// two ends; the others keep their texts, and the one transform that places them all moves them.
// The area under the line is joined from the pieces' texts.

import { fixed } from "../../format/number";
import {
  BASELINE,
  LEFT,
  chartPaths,
  PLOT_HEIGHT,
  PLOT_WIDTH,
  type Series,
  type Slice,
  type TimeRange,
} from "./chart";

export const PIECE_COLUMNS = 64;
// More than the pieces of any view (at most 692 units of columns over four fifths of a unit).
const SLOTS = 32;
const ORIGIN_COLUMNS = 1024;
// Column widths step by a quarter of an octave, so that a view whose span changes a little
// (as each sample moves the full range) keeps its grid.
const STEPS_PER_OCTAVE = 4;
// Values are written as whole steps of a power of two, at most this many up to the scale's top:
// finer than a twentieth of a unit on screen, and the same steps while the top stays within the
// same power of two.
const VALUE_STEPS = 4096;

/** The grid's column width in ms: the widest quarter-octave step no wider than a unit of the view. */
export function gridWidth(view: TimeRange): number {
  const unit = (view.end - view.start || 1) / PLOT_WIDTH;
  return 2 ** (Math.floor(Math.log2(unit) * STEPS_PER_OCTAVE) / STEPS_PER_OCTAVE);
}

/** The indices of each grid column's first, lowest, highest and last point, in time order. */
export function gridKept(series: Series, slice: Slice, width: number): number[] {
  const { times, values } = series;
  const kept: number[] = [];
  if (slice.to <= slice.from) return kept;
  let column = Math.floor((times[slice.from] as number) / width);
  let first = slice.from;
  let low = first;
  let high = first;
  // Written out rather than in small functions: the page's first drawing runs this before the
  // engine has compiled it, where every call costs.
  for (let i = slice.from + 1; i <= slice.to; i++) {
    const at = i < slice.to ? Math.floor((times[i] as number) / width) : Number.NaN;
    if (at === column) {
      const value = values[i] as number;
      if (value < (values[low] as number)) low = i;
      else if (value > (values[high] as number)) high = i;
      continue;
    }
    // The column ends at i - 1; first ≤ low, high ≤ last, only the middle two can be out of order.
    const last = i - 1;
    const a = low < high ? low : high;
    const b = low < high ? high : low;
    kept.push(first);
    if (a !== first) kept.push(a);
    if (b !== a) kept.push(b);
    if (last !== b) kept.push(last);
    column = at;
    first = low = high = i;
  }
  return kept;
}

export interface Piece {
  /** The grid column the piece starts at. */
  column: number;
  /**
   * Its element among the drawing's: the same for the same piece from one drawing to the next,
   * and shared by pieces of another grid, whose elements then take the new texts instead of
   * being made anew.
   */
  slot: number;
  line: string;
  /** The parts of the area: the move to the piece's start, its curves, the way back to the start. */
  start: string;
  curves: string;
  close: string;
  /** What the texts are made of: a later drawing with the same keeps them. */
  made: Int32Array;
}

export interface ReducedDrawing {
  /** Places the pieces' coordinates in the chart's box. */
  transform: string;
  /**
   * The area under the whole line, one path: pieces of a translucent fill side by side would
   * show their seams.
   */
  area: string;
  pieces: Piece[];
}

function sameMade(a: Int32Array, b: Int32Array): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

/**
 * The visible points reduced to grid columns and drawn in pieces. The coordinates count
 * twentieths of a column from the drawing's origin and steps of the value (up from the baseline),
 * doubled, so the midpoints of the line fall on whole numbers. The line is the same curve as
 * the chart's exact path through the kept points, written shorter: after the first curve every
 * control point is the mirror of the one before (the line passes through the midpoints), so
 * each point is one smooth quadratic (T) to the next midpoint. Each piece of the line overlaps
 * the next by one curve, so their ends meet without a seam; the area is one path of all the
 * pieces' curves, closed down to the baseline. Pieces whose texts would come out the same are
 * taken from `previous`.
 */
export function reducedDrawing(
  series: Series,
  slice: Slice,
  view: TimeRange,
  max: number,
  previous: ReducedDrawing | null,
): ReducedDrawing {
  const width = gridWidth(view);
  const kept = gridKept(series, slice, width);
  const n = kept.length;
  const top = Math.max(max, 1);
  const step = 2 ** Math.ceil(Math.log2(top)) / VALUE_STEPS;
  const firstColumn = Math.floor((series.times[kept[0] as number] as number) / width);
  const origin = ORIGIN_COLUMNS * Math.floor(firstColumn / ORIGIN_COLUMNS);
  const xs = new Int32Array(n);
  const ys = new Int32Array(n);
  const pieceOf = new Int32Array(n);
  for (let k = 0; k < n; k++) {
    const i = kept[k] as number;
    const at = (series.times[i] as number) / width - origin;
    xs[k] = Math.round(10 * at);
    ys[k] = Math.round(Math.min(Math.max(series.values[i] as number, 0), top) / step);
    pieceOf[k] = Math.floor(at / PIECE_COLUMNS);
  }
  const before = new Map(previous?.pieces.map((p) => [p.column, p]));
  const pieces: Piece[] = [];
  for (let s = 0; s < n;) {
    let e = s + 1;
    while (e < n && pieceOf[e] === pieceOf[s]) e++;
    const made = madeOf(xs, ys, s, e);
    const column = origin + (pieceOf[s] as number) * PIECE_COLUMNS;
    const earlier = before.get(column);
    pieces.push(
      earlier && sameMade(earlier.made, made)
        ? earlier
        : { column, slot: (column / PIECE_COLUMNS) % SLOTS, made, ...pieceTexts(made) },
    );
    s = e;
  }
  const scale = PLOT_WIDTH / (view.end - view.start || 1);
  const x0 = LEFT + (origin * width - view.start) * scale;
  const transform =
    `translate(${fixed(x0, 6)} ${fixed(BASELINE, 0)}) ` +
    `scale(${fixed((width * scale) / 20, 9)} ${fixed((-PLOT_HEIGHT * step) / (2 * top), 9)})`;
  const first = pieces[0] as Piece;
  const area = first.start + pieces.map((p) => p.curves).join("") + first.close;
  return { transform, area, pieces };
}

// What a piece's texts are made of: flags (a point before the piece, the piece ends the line,
// the next piece's first point ends it), the count of the piece's own points, then the points
// from the one before the piece to the one after the next piece's first, in tenths of a column
// from the drawing's origin and value steps.
const HEADER = 2;

function madeOf(xs: Int32Array, ys: Int32Array, s: number, e: number): Int32Array {
  const n = xs.length;
  const from = Math.max(s - 1, 0);
  const to = Math.min(e + 2, n);
  const made = new Int32Array(HEADER + 2 * (to - from));
  made[0] = (s > 0 ? 1 : 0) | (e === n ? 2 : 0) | (e === n - 1 ? 4 : 0);
  made[1] = e - s;
  for (let k = from; k < to; k++) {
    made[HEADER + 2 * (k - from)] = xs[k] as number;
    made[HEADER + 2 * (k - from) + 1] = ys[k] as number;
  }
  return made;
}

// The texts of a piece from what it is made of.
function pieceTexts(made: Int32Array): Pick<Piece, "line" | "start" | "curves" | "close"> {
  const flags = made[0] as number;
  const hasBefore = (flags & 1) !== 0;
  const endsLine = (flags & 2) !== 0;
  // Points by their place in `made`: the piece's own are [first, end).
  const first = hasBefore ? 1 : 0;
  const end = first + (made[1] as number);
  const lastOfLine = endsLine ? end - 1 : (flags & 4) !== 0 ? end : -1;
  // The curves' ends, the piece's own and then the one into the next piece.
  const lastEnd = endsLine ? end - 1 : end;
  // The coordinates in writing order: the start, the first control point, then the ends.
  const pairs = new Int32Array(4 + 2 * (lastEnd - first + 1));
  const own = HEADER + 2 * first;
  pairs[0] = hasBefore
    ? (made[HEADER] as number) + (made[own] as number)
    : 2 * (made[own] as number);
  pairs[1] = hasBefore
    ? (made[HEADER + 1] as number) + (made[own + 1] as number)
    : 2 * (made[own + 1] as number);
  pairs[2] = 2 * (made[own] as number);
  pairs[3] = 2 * (made[own + 1] as number);
  // Each curve ends at the midpoint to the next point, the line's last at that point itself.
  for (let k = first, at = own, w = 4; k <= lastEnd; k++, at += 2, w += 2) {
    const last = k === lastOfLine;
    pairs[w] = (made[at] as number) + (made[last ? at : at + 2] as number);
    pairs[w + 1] = (made[at + 1] as number) + (made[last ? at + 1 : at + 3] as number);
  }
  const ownEnds = 6 + 2 * (end - first - 1);
  // The engine's own join writes the digits: fast even on the page's first drawing, before any
  // of this code is compiled.
  const start = `M ${pairs.subarray(0, 2).join(" ")}`;
  const curves =
    ` Q ${pairs.subarray(2, 6).join(" ")}` +
    (end - first > 1 ? ` T ${pairs.subarray(6, ownEnds).join(" ")}` : "");
  const close = ` V 0 H ${String(pairs[0])} Z`;
  const intoNext = endsLine ? "" : ` T ${pairs.subarray(ownEnds).join(" ")}`;
  return { line: start + curves + intoNext, start, curves, close };
}

export type ChartDrawing =
  | { exact: { line: string; area: string }; reduced: null }
  | { exact: null; reduced: ReducedDrawing };

/**
 * The drawing of a chart's view: up to one point per unit the exact path through every visible
 * point; beyond, the reduced drawing, its pieces kept from `previous` where they look the same.
 */
export function chartDrawing(
  series: Series,
  slice: Slice,
  view: TimeRange,
  max: number,
  previous: ReducedDrawing | null,
): ChartDrawing {
  const visible = slice.to - slice.from;
  if (visible <= PLOT_WIDTH) {
    const indices = Array.from({ length: visible }, (_, k) => slice.from + k);
    return { exact: chartPaths(series, indices, view, max), reduced: null };
  }
  return { exact: null, reduced: reducedDrawing(series, slice, view, max, previous) };
}
