import { describe, expect, it } from "vitest";
import {
  applyViewAction,
  areaPath,
  chartPaths,
  clampView,
  fullRange,
  linePath,
  nearestIndex,
  scaleMax,
  visibleSlice,
  xOf,
  yOf,
  type Series,
  type TimeRange,
  type ViewAction,
} from "./chart";
import { hundredthsText } from "./pathWriter";

const MIN = 60_000;
const points = (...pairs: [number, number][]): Series => ({
  times: pairs.map(([t]) => t),
  values: pairs.map(([, v]) => v),
});
const all = (series: Series) => ({ from: 0, to: series.times.length });
const every = (series: Series) => Array.from(series.times, (_, i) => i);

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
    expect(scaleMax(zeros, all(zeros))).toBe(1.15);
    expect(yOf(0, scaleMax(zeros, all(zeros)))).toBe(196);
    const disk = points([0, 90], [1, 40], [2, 20]);
    expect(scaleMax(disk, all(disk))).toBeCloseTo(103.5);
    expect(scaleMax(disk, { from: 1, to: 3 })).toBeCloseTo(46);
    expect(scaleMax(points([0, 130]), { from: 0, to: 1 }, 100)).toBe(100);
  });

  it("measures the full range from the data, or the last minute when there is none", () => {
    expect(fullRange(points(), 100_000)).toEqual({ start: 40_000, end: 100_000 });
    expect(fullRange(points([500, 1]), 9e9)).toEqual({ start: 500, end: 501 });
    expect(fullRange(points([500, 1], [900, 2]), 9e9)).toEqual({ start: 500, end: 900 });
  });
});

describe("paths", () => {
  const view = { start: 0, end: 692 };

  it("is empty for no points and a single move for one", () => {
    expect(linePath(points(), [], view, 100)).toBe("");
    expect(linePath(points([0, 0]), [0], view, 100)).toBe("M 34 196");
    expect(areaPath(points([0, 0]), [0], view, 100)).toBe("");
  });

  it("curves through the midpoints and ends with a smooth quadratic", () => {
    const line = points([0, 0], [100, 50], [200, 100]);
    expect(linePath(line, every(line), view, 100)).toBe(
      "M 34 196 Q 34 196 84 153 Q 134 110 184 67 T 234 24",
    );
    expect(areaPath(line, every(line), view, 100)).toBe(
      "M 34 196 Q 34 196 84 153 Q 134 110 184 67 T 234 24 L 234 196 L 34 196 Z",
    );
  });
});

describe("path coordinates", () => {
  it("are written as the plain numbers of their hundredths", () => {
    const cases = [
      0,
      -0,
      5,
      10,
      99,
      100,
      101,
      110,
      1234,
      19_605,
      72_600,
      -5,
      -150,
      -19_605,
      2 ** 40 + 7,
    ];
    for (const hundredths of cases)
      expect(hundredthsText(hundredths)).toBe(String(hundredths / 100));
  });

  it("are kept to a tenth of a unit, the midpoints exactly between them", () => {
    // Times a third of a unit apart, values on no tenth.
    const line = points([0, 10], [1 / 3, 33.333], [2 / 3, 66.667]);
    const path = linePath(line, every(line), { start: 0, end: 692 }, 100);
    expect(path).toBe("M 34 178.8 Q 34 178.8 34.15 158.75 Q 34.3 138.7 34.5 110 T 34.7 81.3");
    expect(areaPath(line, every(line), { start: 0, end: 692 }, 100)).toBe(
      `${path} L 34.7 196 L 34 196 Z`,
    );
  });

  it("are written the same outside the box", () => {
    const line = points([-100, 0], [0, 0], [1000, 0]);
    expect(linePath(line, every(line), { start: 0, end: 692 }, 100)).toBe(
      "M -66 196 Q -66 196 -16 196 Q 34 196 534 196 T 1034 196",
    );
  });
});

describe("chartPaths", () => {
  // The paths written the plain way, one number text at a time.
  const plainPaths = (series: Series, indices: number[], view: TimeRange, max: number) => {
    const p = indices.map((i): [number, number] => [
      Math.round(xOf(series.times[i] as number, view) * 10),
      Math.round(yOf(series.values[i] as number, max) * 10),
    ]);
    if (p.length === 0) return { line: "", area: "" };
    const at = ([x, y]: [number, number]) => `${String(x / 10)} ${String(y / 10)}`;
    let line = `M ${at(p[0] as [number, number])}`;
    if (p.length === 1) return { line, area: "" };
    for (let k = 1; k < p.length; k++) {
      const [x0, y0] = p[k - 1] as [number, number];
      const [x1, y1] = p[k] as [number, number];
      line += ` Q ${at([x0, y0])} ${String((x0 + x1) / 20)} ${String((y0 + y1) / 20)}`;
    }
    const last = p.at(-1) as [number, number];
    line += ` T ${at(last)}`;
    const first = p[0] as [number, number];
    return { line, area: `${line} L ${String(last[0] / 10)} 196 L ${String(first[0] / 10)} 196 Z` };
  };
  // A walk of values from a fixed seed, so each case is the same on every run.
  const walk = (n: number, span: number, from = 0): Series => {
    let seed = 7;
    const next = () => (seed = (seed * 48_271) % 2_147_483_647) / 2_147_483_647;
    return {
      times: Array.from({ length: n }, (_, i) => from + (i * span) / n + next()),
      values: Array.from({ length: n }, () => next() * 120 - 10),
    };
  };

  it.each([
    ["no point", walk(0, 1), { start: 0, end: 1 }, 100],
    ["one point", walk(1, 1), { start: 0, end: 1 }, 100],
    ["two points", walk(2, 500), { start: 0, end: 692 }, 100],
    [
      "a full chart, longer than the first buffer",
      walk(2768, 3_600_000),
      { start: 0, end: 3_600_000 },
      100,
    ],
    ["a short one after it", walk(5, 300), { start: 0, end: 692 }, 37],
    ["points left of and far right of the box", walk(40, 1e9, -5e8), { start: 0, end: 692 }, 100],
    ["times beyond where plain numbers end", walk(3, 1e22), { start: 0, end: 1 }, 100],
  ])("writes %s as the plain numbers would", (_, series, view, max) => {
    const indices = every(series);
    expect(chartPaths(series, indices, view, max)).toEqual(plainPaths(series, indices, view, max));
  });
});

describe("visibleSlice", () => {
  const line = points([10, 1], [20, 2], [20, 3], [30, 4], [40, 5]);

  it.each([
    [
      { start: 20, end: 30 },
      { from: 1, to: 4 },
    ],
    [
      { start: 11, end: 39 },
      { from: 1, to: 4 },
    ],
    [
      { start: 0, end: 100 },
      { from: 0, to: 5 },
    ],
    [
      { start: 41, end: 100 },
      { from: 5, to: 5 },
    ],
    [
      { start: 21, end: 29 },
      { from: 3, to: 3 },
    ],
  ])("%j holds %j", (view, slice) => {
    expect(visibleSlice(line, view)).toEqual(slice);
  });
});

describe("nearestIndex", () => {
  const view = { start: 0, end: 100 };
  const line = points([10, 1], [30, 2], [50, 3]);

  it.each([
    [0, 0],
    [0.19, 0],
    [0.2, 0],
    [0.21, 1],
    [0.4, 1],
    [1, 2],
  ])("at %d of the width picks index %d, the earlier on a tie", (fraction, index) => {
    expect(nearestIndex(line, all(line), view, fraction)).toBe(index);
  });

  it("looks only at visible points, and finds none without them", () => {
    expect(nearestIndex(line, { from: 1, to: 3 }, view, 0)).toBe(1);
    expect(nearestIndex(line, { from: 0, to: 2 }, view, 1)).toBe(1);
    expect(nearestIndex(line, { from: 2, to: 2 }, view, 0.5)).toBe(-1);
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
