import { describe, expect, it } from "vitest";
import { clampPercent, usageBarColor, usageBarFill } from "./usageBar";

describe("usage bar", () => {
  it.each([
    [120, 100, 100, "var(--red)"],
    [85.1, 85.1, 85, "var(--red)"],
    [85, 85, 85, "var(--amber)"],
    [65.5, 65.5, 66, "var(--amber)"],
    [65, 65, 65, "var(--accent)"],
    [0.4, 0.4, 0, "var(--accent)"],
    [-5, 0, 0, "var(--accent)"],
    [Number.NaN, 0, 0, "var(--accent)"],
  ])("%d%% is %d%%, fills %d%% in %s", (pct, clamped, filled, colour) => {
    expect(clampPercent(pct)).toBe(clamped);
    expect(usageBarFill(pct)).toBe(filled);
    expect(usageBarColor(pct)).toBe(colour);
  });

  it("takes a given colour whatever the level", () => {
    expect(usageBarColor(99, "var(--teal)")).toBe("var(--teal)");
  });
});
