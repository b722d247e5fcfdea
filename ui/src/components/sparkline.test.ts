import { describe, expect, it } from "vitest";
import { sameSparkline, sparklineGeometry } from "./sparkline";

describe("sparklineGeometry", () => {
  it("draws nothing with fewer than two values", () => {
    expect(sparklineGeometry([], 44)).toBeNull();
    expect(sparklineGeometry([50], 44, 100)).toBeNull();
  });

  it("runs two values from the left edge to the right edge", () => {
    expect(sparklineGeometry([0, 100], 44, 100)).toEqual({
      line: "0.0,42.0 160.0,2.0",
      area: "0,44 0.0,42.0 160.0,2.0 160,44",
    });
  });

  it("spaces the points evenly and writes one decimal", () => {
    const g = sparklineGeometry([10, 20, 30, 40], 34, 100);
    // x = i ÷ 3 × 160; y = 34 − v ÷ 100 × 30 − 2
    expect(g?.line).toBe("0.0,29.0 53.3,26.0 106.7,23.0 160.0,20.0");
  });

  it("pins values at or above the maximum to the top", () => {
    expect(sparklineGeometry([100, 250], 44, 100)?.line).toBe("0.0,2.0 160.0,2.0");
  });

  it("scales by 1.15 × the largest value without a maximum, and by 1.15 for an all-zero series", () => {
    expect(sparklineGeometry([0, 0, 0], 44)?.line).toBe("0.0,42.0 80.0,42.0 160.0,42.0");
    // M = 1.15 × 23 = 26.45: 23 sits at 44 − 23 ÷ 26.45 × 40 − 2 = 7.217…
    expect(sparklineGeometry([0, 23], 44)?.line).toBe("0.0,42.0 160.0,7.2");
    // Below 1 the scale stays at 1.15.
    expect(sparklineGeometry([0, 0.5], 44)?.line).toBe("0.0,42.0 160.0,24.6");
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
