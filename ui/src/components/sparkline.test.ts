import { describe, expect, it } from "vitest";
import { fixed } from "../format/number";
import { SPARKLINE_WIDTH, columnsFor, sameSparkline, sparklinePoints } from "./sparkline";

// A canvas 640 pixels across: 160 columns of four.
const COLUMNS = columnsFor(640);

// The points as [x, y] pairs.
const pairsOf = (flat: readonly number[]) => {
  const pairs: [number, number][] = [];
  for (let k = 0; k < flat.length; k += 2) pairs.push([flat[k] as number, flat[k + 1] as number]);
  return pairs;
};

// The points as "x,y x,y …", each to one decimal.
const line = (values: readonly number[], height: number, max?: number) => {
  const points = sparklinePoints(values, height, max, COLUMNS);
  return (
    points &&
    pairsOf(points)
      .map(([x, y]) => `${fixed(x, 1)},${fixed(y, 1)}`)
      .join(" ")
  );
};

describe("sparklinePoints", () => {
  it("draws nothing with fewer than two values", () => {
    expect(sparklinePoints([], 44, undefined, COLUMNS)).toBeNull();
    expect(sparklinePoints([50], 44, 100, COLUMNS)).toBeNull();
  });

  it("runs two values from the left edge to the right edge", () => {
    expect(line([0, 100], 44, 100)).toBe("0.0,42.0 160.0,2.0");
  });

  it("spaces the points evenly, each to one decimal", () => {
    // x = i ÷ 3 × 160; y = 34 − v ÷ 100 × 30 − 2
    expect(line([10, 20, 30, 40], 34, 100)).toBe("0.0,29.0 53.3,26.0 106.7,23.0 160.0,20.0");
  });

  it("pins values at or above the maximum to the top", () => {
    expect(line([100, 250], 44, 100)).toBe("0.0,2.0 160.0,2.0");
  });

  it("scales by 1.15 × the largest value without a maximum, and by 1.15 for an all-zero series", () => {
    expect(line([0, 0, 0], 44)).toBe("0.0,42.0 80.0,42.0 160.0,42.0");
    // M = 1.15 × 23 = 26.45: 23 sits at 44 − 23 ÷ 26.45 × 40 − 2 = 7.217…
    expect(line([0, 23], 44)).toBe("0.0,42.0 160.0,7.2");
    // Below 1 the scale stays at 1.15.
    expect(line([0, 0.5], 44)).toBe("0.0,42.0 160.0,24.6");
  });
});

describe("sparklinePoints of a long history", () => {
  const points = (values: readonly number[], height: number, max: number) =>
    pairsOf(sparklinePoints(values, height, max, COLUMNS) ?? []);
  // Every value drawn, as the short form writes it.
  const full = (values: readonly number[], height: number, max: number) =>
    values.map((v, i) => [
      Number(((i / (values.length - 1)) * SPARKLINE_WIDTH).toFixed(1)),
      Number(
        (height - Math.min(Number.isFinite(v) ? v / max : 0, 1) * (height - 4) - 2).toFixed(1),
      ),
    ]);

  it("draws every point up to one per pixel across", () => {
    const values = Array.from({ length: 4 * COLUMNS }, (_, i) => i % 100);
    expect(points(values, 34, 100)).toEqual(full(values, 34, 100));
  });

  it.each([
    ["one spike", (i: number) => (i === 1777 ? 97 : 20)],
    ["one dip", (i: number) => (i === 40 ? 0 : 60)],
    ["a saw tooth", (i: number) => (i * 7) % 100],
    ["a walk", (i: number) => 50 + 40 * Math.sin(i / 37) * Math.cos(i / 5)],
    ["a flat line", () => 33],
    ["a reading that is not a number, drawn on the floor", (i: number) => (i === 900 ? NaN : 50)],
  ])("keeps the ends and each column's extremes of an hour of samples: %s", (_, value) => {
    const values = Array.from({ length: 3600 }, (_, i) => value(i));
    const drawn = points(values, 34, 100);
    const all = full(values, 34, 100);
    expect(drawn.length).toBeLessThanOrEqual(4 * COLUMNS);
    expect(drawn[0]).toEqual(all[0]);
    expect(drawn.at(-1)).toEqual(all.at(-1));
    // Every point drawn is one of the series' own, in time order.
    const keys = all.map(([x, y]) => `${String(x)},${String(y)}`);
    let at = 0;
    for (const [x, y] of drawn) {
      at = keys.indexOf(`${String(x)},${String(y)}`, at);
      expect(at).toBeGreaterThanOrEqual(0);
    }
    // The drawn line reaches as high and as low as the whole series.
    const ys = (list: number[][]) => list.map((p) => p[1] as number);
    expect(Math.min(...ys(drawn))).toBe(Math.min(...ys(all)));
    expect(Math.max(...ys(drawn))).toBe(Math.max(...ys(all)));
  });
});

describe("sameSparkline", () => {
  const base = { values: [1, 2, 3], max: 100, color: "var(--accent)", height: 34 };
  it.each([
    ["a fresh list of the same values", { values: [1, 2, 3] }, true],
    ["NaN where a number was", { values: [1, Number.NaN, 3] }, false],
    ["one value changed", { values: [1, 2, 4] }, false],
    ["one value more", { values: [1, 2, 3, 3] }, false],
    ["another colour", { color: "var(--teal)" }, false],
    ["no maximum", { max: undefined }, false],
    ["another height", { height: 44 }, false],
  ])("%s: %s", (_, change, same) => {
    expect(sameSparkline(base, { ...base, ...change })).toBe(same);
  });

  it("takes two lists with NaN at the same place as the same drawing", () => {
    const values = [1, Number.NaN];
    expect(sameSparkline({ ...base, values }, { ...base, values: [...values] })).toBe(true);
  });
});
