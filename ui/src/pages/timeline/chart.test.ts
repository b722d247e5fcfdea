import { describe, expect, it } from "vitest";
import {
  PLOT_WIDTH,
  applyViewAction,
  areaPath,
  clampView,
  fullRange,
  linePath,
  nearestPoint,
  reducePoints,
  scaleMax,
  xOf,
  yOf,
  type ChartPoint,
  type TimeRange,
  type ViewAction,
} from "./chart";

const MIN = 60_000;
const points = (...pairs: [number, number][]): ChartPoint[] =>
  pairs.map(([timestamp, value]) => ({ timestamp, value }));

describe("mapping", () => {
  const view = { start: 1000, end: 2000 };

  it("places time between the axes and values between baseline and top", () => {
    expect([xOf(1000, view), xOf(1500, view), xOf(2000, view)]).toEqual([34, 380, 726]);
    expect([yOf(0, 100), yOf(50, 100), yOf(100, 100)]).toEqual([196, 110, 24]);
  });

  it("draws a CPU of 130 on a 100 scale at the top edge and a negative value on the baseline", () => {
    expect(yOf(130, 100)).toBe(24);
    expect(yOf(-5, 100)).toBe(196);
  });

  it("takes a zero span as one millisecond", () => {
    expect(xOf(5, { start: 5, end: 5 })).toBe(34);
    expect(xOf(6, { start: 5, end: 5 })).toBe(726);
  });

  it("scales all-zero disk values to 1.15 and lays them on the baseline", () => {
    const zeros = points([0, 0], [1, 0]);
    expect(scaleMax(zeros)).toBe(1.15);
    expect(yOf(0, scaleMax(zeros))).toBe(196);
    expect(scaleMax(points([0, 40], [1, 20]))).toBeCloseTo(46);
    expect(scaleMax(points([0, 130]), 100)).toBe(100);
  });

  it("measures the full range from the data, or the last minute when there is none", () => {
    expect(fullRange([], 100_000)).toEqual({ start: 40_000, end: 100_000 });
    expect(fullRange(points([500, 1]), 9e9)).toEqual({ start: 500, end: 501 });
    expect(fullRange(points([500, 1], [900, 2]), 9e9)).toEqual({ start: 500, end: 900 });
  });
});

describe("paths", () => {
  const view = { start: 0, end: 692 };

  it("is empty for no points and a single move for one", () => {
    expect(linePath([], view, 100)).toBe("");
    expect(linePath(points([0, 0]), view, 100)).toBe("M 34 196");
    expect(areaPath(points([0, 0]), view, 100)).toBe("");
  });

  it("curves through the midpoints and ends with a smooth quadratic", () => {
    const line = points([0, 0], [100, 50], [200, 100]);
    expect(linePath(line, view, 100)).toBe("M 34 196 Q 34 196 84 153 Q 134 110 184 67 T 234 24");
    expect(areaPath(line, view, 100)).toBe(
      "M 34 196 Q 34 196 84 153 Q 134 110 184 67 T 234 24 L 234 196 L 34 196 Z",
    );
  });
});

describe("reducePoints", () => {
  it("leaves up to one point per horizontal unit as it is", () => {
    const line = Array.from({ length: PLOT_WIDTH }, (_, i) => ({ timestamp: i, value: i % 7 }));
    expect(reducePoints(line, { start: 0, end: PLOT_WIDTH - 1 })).toBe(line);
  });

  it("keeps each column's first, lowest, highest and last point in time order", () => {
    // Ten points per column: values swing so low and high sit inside the column.
    const line = Array.from({ length: PLOT_WIDTH * 10 }, (_, i) => ({
      timestamp: i,
      value: [5, 9, 1, 7, 3, 8, 2, 6, 4, 5][i % 10] as number,
    }));
    const kept = reducePoints(line, { start: 0, end: PLOT_WIDTH * 10 });
    expect(kept.slice(0, 4).map((p) => p.timestamp)).toEqual([0, 1, 2, 9]);
    expect(kept).toHaveLength(PLOT_WIDTH * 4);
    expect(kept.at(-1)).toBe(line.at(-1));
    expect(Math.max(...kept.map((p) => p.value))).toBe(9);
    expect(Math.min(...kept.map((p) => p.value))).toBe(1);
  });

  it("gives one point for a column that holds one, and never repeats a point", () => {
    const line = [
      ...Array.from({ length: 800 }, (_, i) => ({ timestamp: i, value: i })),
      { timestamp: 5000, value: 3 },
      { timestamp: 692_000, value: 4 },
    ];
    const kept = reducePoints(line, { start: 0, end: 692_000 });
    expect(kept.map((p) => p.timestamp)).toEqual([0, 799, 5000, 692_000]);
  });
});

describe("nearestPoint", () => {
  const view = { start: 0, end: 100 };
  const line = points([10, 1], [30, 2], [50, 3]);

  it.each([
    [0, 10],
    [0.19, 10],
    [0.2, 10],
    [0.21, 30],
    [1, 50],
  ])("at %d of the width picks the point at %d, the earlier on a tie", (fraction, timestamp) => {
    expect(nearestPoint(line, view, fraction)?.timestamp).toBe(timestamp);
  });

  it("finds nothing without points", () => {
    expect(nearestPoint([], view, 0.5)).toBeNull();
  });
});

describe("view controls", () => {
  const full = { start: 0, end: 10 * MIN };
  const at = (start: number, end: number): TimeRange => ({ start, end });
  const cases: [string, ViewAction, TimeRange, TimeRange][] = [
    [
      "zoom in on 2 minutes gives 66 s",
      "zoomIn",
      at(4 * MIN, 6 * MIN),
      at(5 * MIN - 33_000, 5 * MIN + 33_000),
    ],
    ["zoom in on 90 s stops at 60 s", "zoomIn", at(4 * MIN, 5.5 * MIN), at(4.25 * MIN, 5.25 * MIN)],
    ["zoom out past the full range shows it all", "zoomOut", at(2 * MIN, 8 * MIN), full],
    ["zoom out near the start shifts right", "zoomOut", at(0, 2 * MIN), at(0, 3.6 * MIN)],
    ["pan left at the start does nothing", "panLeft", at(0, 2 * MIN), at(0, 2 * MIN)],
    ["pan left moves a quarter span", "panLeft", at(4 * MIN, 6 * MIN), at(3.5 * MIN, 5.5 * MIN)],
    ["pan right stops at the end", "panRight", at(7.9 * MIN, 9.9 * MIN), at(8 * MIN, 10 * MIN)],
    ["reset shows the full range", "reset", at(4 * MIN, 5 * MIN), full],
  ];

  it.each(cases)("%s", (_name, action, view, expected) => {
    const result = applyViewAction(action, view, full);
    expect(result.start).toBeCloseTo(expected.start, 6);
    expect(result.end).toBeCloseTo(expected.end, 6);
  });

  it("clamps a proposed view against the full range", () => {
    expect(clampView(at(-5, 5), at(0, 100))).toEqual(at(0, 10));
    expect(clampView(at(95, 105), at(0, 100))).toEqual(at(90, 100));
    expect(clampView(at(-10, 200), at(0, 100))).toEqual(at(0, 100));
    expect(clampView(at(20, 30), at(0, 100))).toEqual(at(20, 30));
  });
});
