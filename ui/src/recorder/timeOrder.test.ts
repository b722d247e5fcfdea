import { describe, expect, it } from "vitest";
import { T0, snap } from "../testing/timeline";
import { inTimeOrder, knowInTimeOrder, snapshotsSince } from "./timeOrder";

const at = (...times: number[]) => times.map((t) => snap(T0 + t));

describe("time order", () => {
  it.each([
    ["empty", at(), true],
    ["one snapshot", at(5), true],
    ["rising with equal times", at(1, 2, 2, 3), true],
    ["a step back", at(1, 3, 2, 4), false],
    ["a first time that is no number", [snap(Number.NaN), snap(T0)], false],
    ["a later time that is no number", [snap(T0), snap(Number.NaN)], false],
  ])("%s: in order %s", (_, list, ordered) => {
    expect(inTimeOrder(list)).toBe(ordered);
  });

  it.each([
    ["in order", at(1, 2, 2, 3, 5)],
    ["out of order", at(4, 1, 3, 2, 5)],
    ["with a time that is no number", [snap(T0 + 1), snap(Number.NaN), snap(T0 + 4)]],
  ])("takes the snapshots since a time as a filter does, %s", (_, list) => {
    for (const since of [T0, T0 + 2, T0 + 3, T0 + 6]) {
      expect(snapshotsSince(list, since)).toEqual(list.filter((s) => s.timestamp >= since));
    }
  });

  it("goes by what was noted of a list", () => {
    const list = at(3, 1);
    knowInTimeOrder(list);
    expect(inTimeOrder(list)).toBe(true);
    expect(inTimeOrder([...list])).toBe(false);
  });
});
