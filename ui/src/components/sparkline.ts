import { fixed } from "../format/number";

export const SPARKLINE_WIDTH = 160;
export const SPARKLINE_HEIGHT = 44;

export interface SparklineGeometry {
  /** The closed shape under the line, from the bottom left to the bottom right. */
  area: string;
  /** The line through the points. */
  line: string;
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
  const points = values.map((value, i) => {
    const x = (i / (n - 1)) * SPARKLINE_WIDTH;
    const share = Math.min(Number.isFinite(value) ? value / scaleMax : 0, 1);
    const y = height - share * (height - 4) - 2;
    return `${fixed(x, 1)},${fixed(y, 1)}`;
  });
  const line = points.join(" ");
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
