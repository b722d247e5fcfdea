import { fixed } from "../format/number";

export const SPARKLINE_WIDTH = 160;
export const SPARKLINE_HEIGHT = 44;

export interface SparklineGeometry {
  /** The closed shape under the line, from the bottom left to the bottom right. */
  area: string;
  /** The line through the points. */
  line: string;
}

// Beyond two values per unit of width, each half-unit column keeps only its first, lowest,
// highest and last point, in time order: at a pixel or less per column the line looks the
// same, and a long history (an hour of samples, a day on the Timeline) stays a few hundred
// points to write, parse and keep.
const COLUMNS = 2 * SPARKLINE_WIDTH;

/** The indices of the points worth drawing: all of them up to one per column. */
export function sparklineIndices(ys: ArrayLike<number>): number[] {
  const n = ys.length;
  const kept: number[] = [];
  if (n <= COLUMNS) {
    for (let i = 0; i < n; i++) kept.push(i);
    return kept;
  }
  const keep = (i: number) => {
    if (kept[kept.length - 1] !== i) kept.push(i);
  };
  let first = 0;
  let low = 0;
  let high = 0;
  let column = 0;
  const flush = (last: number) => {
    keep(first);
    keep(Math.min(low, high));
    keep(Math.max(low, high));
    keep(last);
  };
  for (let i = 1; i < n; i++) {
    const at = Math.min(Math.floor((i * COLUMNS) / (n - 1)), COLUMNS - 1);
    if (at !== column) {
      flush(i - 1);
      column = at;
      first = low = high = i;
    } else {
      // y grows downwards: the lowest value has the largest y.
      if ((ys[i] as number) > (ys[low] as number)) low = i;
      if ((ys[i] as number) < (ys[high] as number)) high = i;
    }
  }
  flush(n - 1);
  return kept;
}

/**
 * The drawing of a sparkline in a 160 × height box, or null when there are too few values to
 * draw a line. Without a maximum the scale leaves 15% of headroom above the largest value.
 */
export function sparklineGeometry(
  values: readonly number[],
  height: number,
  max?: number,
): SparklineGeometry | null {
  const n = values.length;
  if (n < 2) return null;
  const scaleMax = max ?? 1.15 * Math.max(...values, 1);
  const ys = values.map((value) => {
    const share = Math.min(Number.isFinite(value) ? value / scaleMax : 0, 1);
    return height - share * (height - 4) - 2;
  });
  const line = sparklineIndices(ys)
    .map((i) => `${fixed((i / (n - 1)) * SPARKLINE_WIDTH, 1)},${fixed(ys[i] as number, 1)}`)
    .join(" ");
  return { area: `0,${height} ${line} ${SPARKLINE_WIDTH},${height}`, line };
}

interface SparklineInputs {
  values: readonly number[];
  max?: number;
  color: string;
  height?: number;
}

/** Whether two sparklines draw the same: equal inputs, the values compared one by one. */
export function sameSparkline(a: SparklineInputs, b: SparklineInputs): boolean {
  if (a.max !== b.max || a.color !== b.color || a.height !== b.height) return false;
  if (a.values === b.values) return true;
  if (a.values.length !== b.values.length) return false;
  return a.values.every((v, i) => Object.is(v, b.values[i]));
}
