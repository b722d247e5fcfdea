import { describe, expect, it } from "vitest";
import { fixed } from "./number";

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
