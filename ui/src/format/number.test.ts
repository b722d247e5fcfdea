import { describe, expect, it } from "vitest";
import { fixed, roundHalfUp } from "./number";

describe("fixed", () => {
  it.each([
    [12.25, 1, "12.3"],
    [0.15, 1, "0.2"],
    [1.005, 2, "1.01"],
    [2.5, 0, "3"],
    [-2.5, 0, "-2"],
    [-0.04, 1, "0.0"],
    [12.345, 1, "12.3"],
    [99.95, 1, "100.0"],
    [16384, 0, "16384"],
    [1234567.891, 2, "1234567.89"],
    [7, 2, "7.00"],
  ])("writes %d with %d decimals as %s", (value, decimals, text) => {
    expect(fixed(value, decimals)).toBe(text);
  });

  it("writes a dash for a value that is not finite", () => {
    expect(fixed(Number.NaN, 1)).toBe("—");
    expect(fixed(Infinity, 0)).toBe("—");
  });
});

describe("roundHalfUp", () => {
  it.each([
    [12.25, 1, 12.3],
    [1.15, 1, 1.2],
    [1.005, 2, 1.01],
    [89.95, 1, 90],
    [-2.5, 0, -2],
    [-0.04, 1, 0],
    [12.3, 1, 12.3],
    [8191.5, 0, 8192],
    [1.1 * 3, 1, 3.3],
    [123456.45, 1, 123456.5],
  ])("rounds %d to %d decimals as %d", (value, decimals, rounded) => {
    expect(roundHalfUp(value, decimals)).toBe(rounded);
  });

  it("rounds like the cleaned scaling over many values", () => {
    const cleaned = (v: number) => Math.round(Number((v * 10).toPrecision(15))) / 10 || 0;
    for (let i = -20000; i <= 20000; i++) {
      for (const v of [i / 100, i / 20 + 0.05, i * 1.1, i / 3]) {
        if (roundHalfUp(v, 1) !== cleaned(v)) throw new Error(`differs at ${String(v)}`);
      }
    }
  });
});
