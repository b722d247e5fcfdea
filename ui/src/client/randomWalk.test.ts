import { describe, expect, it } from "vitest";
import { DEMO_WALKS } from "./demo";
import { seeded } from "../testing/seeded";
import { createWalk, drawWalk, jitter, type Random } from "./randomWalk";

/** A source that plays back the given draws in a loop. */
function sequence(...draws: number[]): Random {
  let i = 0;
  return () => draws[i++ % draws.length] ?? 0;
}

describe("random walk", () => {
  it.each(Object.entries(DEMO_WALKS))("%s stays within its bounds over many draws", (_, bounds) => {
    const walk = createWalk(bounds);
    const random = seeded(7);
    let low = Infinity;
    let high = -Infinity;
    for (let i = 0; i < 20_000; i++) {
      const value = drawWalk(walk, random);
      low = Math.min(low, value);
      high = Math.max(high, value);
    }
    expect(low).toBeGreaterThanOrEqual(bounds.min);
    expect(high).toBeLessThanOrEqual(bounds.max);
  });

  it("nudges by (u − 0.5) × 2 × step and pushes up by 4 × step on a rare second draw", () => {
    const bounds = { start: 50, min: 0, max: 100, step: 5 };
    const calm = createWalk(bounds);
    expect(drawWalk(calm, sequence(0.75, 0.5))).toBe(52.5);
    expect(drawWalk(calm, sequence(0, 0.06))).toBe(47.5);
    const pushed = createWalk(bounds);
    expect(drawWalk(pushed, sequence(0.5, 0.059))).toBe(70);
  });

  it("clamps at both walls and keeps the clamped value as its current one", () => {
    const walk = createWalk({ start: 1, min: 0, max: 10, step: 4 });
    expect(drawWalk(walk, sequence(0, 0.9))).toBe(0);
    expect(walk.current).toBe(0);
    walk.current = 9;
    expect(drawWalk(walk, sequence(0.99, 0.01))).toBe(10);
  });
});

describe("jitter", () => {
  it("scatters within ± range and never goes below zero", () => {
    expect(jitter(100, 0.35, () => 0)).toBeCloseTo(65);
    expect(jitter(100, 0.35, () => 0.999999)).toBeCloseTo(135, 3);
    expect(jitter(0, 0.35, () => 0.9)).toBe(0);
    expect(jitter(1, 1.5, () => 0)).toBe(0);
  });
});
