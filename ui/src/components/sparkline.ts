import { roundHalfUp } from "../format/number";

export const SPARKLINE_WIDTH = 160;
export const SPARKLINE_HEIGHT = 44;

// Beyond one value per pixel of the canvas, each column of four pixels keeps only its first,
// lowest, highest and last point, in time order: the line looks the same, and a long history (an
// hour of samples on the Dashboard, a day on the Timeline) stays as many points as the canvas has
// pixels across, to keep and to stroke.
const COLUMN_PIXELS = 4;

/** The columns a sparkline `pixels` wide is reduced to. */
export const columnsFor = (pixels: number) => Math.max(1, Math.floor(pixels / COLUMN_PIXELS));

// The share of the box's height a value reaches; a value that is not a number lies on the floor.
const shareOf = (value: number, scaleMax: number) =>
  Math.min(Number.isFinite(value) ? value / scaleMax : 0, 1);

/** 1.15 × the largest of the values and 1, as Math.max would find it (NaN wins). */
function headroomMax(values: ArrayLike<number>): number {
  let largest = 1;
  for (let i = 0; i < values.length; i++) {
    const value = values[i] as number;
    if (Number.isNaN(value)) return Number.NaN;
    if (value > largest) largest = value;
  }
  return 1.15 * largest;
}

/** The indices of the points worth drawing: all of them up to four per column. */
export function sparklineIndices(
  values: ArrayLike<number>,
  scaleMax: number,
  columns: number,
): number[] {
  const n = values.length;
  const kept: number[] = [];
  if (n <= 4 * columns) {
    for (let i = 0; i < n; i++) kept.push(i);
    return kept;
  }
  const keep = (i: number) => {
    if (kept[kept.length - 1] !== i) kept.push(i);
  };
  let first = 0;
  let low = 0;
  let high = 0;
  let lowShare = shareOf(values[0] as number, scaleMax);
  let highShare = lowShare;
  let column = 0;
  const flush = (last: number) => {
    keep(first);
    keep(Math.min(low, high));
    keep(Math.max(low, high));
    keep(last);
  };
  for (let i = 1; i < n; i++) {
    const share = shareOf(values[i] as number, scaleMax);
    const at = Math.min(Math.floor((i * columns) / (n - 1)), columns - 1);
    if (at !== column) {
      flush(i - 1);
      column = at;
      first = low = high = i;
      lowShare = highShare = share;
    } else if (share < lowShare) {
      low = i;
      lowShare = share;
    } else if (share > highShare) {
      high = i;
      highShare = share;
    }
  }
  flush(n - 1);
  return kept;
}

/**
 * The points of a sparkline in a 160 × height box, x and y in turn and each to a tenth of a
 * unit, reduced to `columns`, or null when there are too few values to draw a line. Without a
 * maximum the scale leaves 15% of headroom above the largest value.
 */
export function sparklinePoints(
  values: ArrayLike<number>,
  height: number,
  max: number | undefined,
  columns: number,
): number[] | null {
  const n = values.length;
  if (n < 2) return null;
  const scaleMax = max ?? headroomMax(values);
  const points: number[] = [];
  for (const i of sparklineIndices(values, scaleMax, columns)) {
    const y = height - shareOf(values[i] as number, scaleMax) * (height - 4) - 2;
    points.push(roundHalfUp((i / (n - 1)) * SPARKLINE_WIDTH, 1), roundHalfUp(y, 1));
  }
  return points;
}

interface SparklineInputs {
  values: ArrayLike<number>;
  max?: number;
  color: string;
  height?: number;
}

/** Whether two sparklines draw the same: equal inputs, the values compared one by one. */
export function sameSparkline(a: SparklineInputs, b: SparklineInputs): boolean {
  if (a.max !== b.max || a.color !== b.color || a.height !== b.height) return false;
  if (a.values === b.values) return true;
  if (a.values.length !== b.values.length) return false;
  for (let i = 0; i < a.values.length; i++) if (!Object.is(a.values[i], b.values[i])) return false;
  return true;
}
