import { describe, expect, it } from "vitest";
import { clampPercent, usageBarColor } from "./usageBar";

describe("usage bar", () => {
  it.each([
    [120, 100, "var(--red)"],
    [85.1, 85.1, "var(--red)"],
    [85, 85, "var(--amber)"],
    [65.5, 65.5, "var(--amber)"],
    [65, 65, "var(--accent)"],
    [-5, 0, "var(--accent)"],
    [Number.NaN, 0, "var(--accent)"],
  ])("%d%% fills %d%% in %s", (pct, width, colour) => {
    expect(clampPercent(pct)).toBe(width);
    expect(usageBarColor(pct)).toBe(colour);
  });

  it("takes a given colour whatever the level", () => {
    expect(usageBarColor(99, "var(--teal)")).toBe("var(--teal)");
  });
});
