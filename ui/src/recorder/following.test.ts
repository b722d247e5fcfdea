import { describe, expect, it } from "vitest";
import { droppedFrom, knowFollows } from "./following";

const [a, b, c, d, e] = ["a", "b", "c", "d", "e"].map((name) => ({ name }));
const previous = [a, b, c, d];

describe("droppedFrom", () => {
  it.each([
    ["the same list", previous, 0],
    ["one more at the end", [a, b, c, d, e], 0],
    ["the first two gone and one more", [c, d, e], 2],
    ["everything gone", [e], 4],
    ["an empty list", [], 4],
    ["a middle item gone", [a, c, d], null],
    ["an item replaced", [b, e, d], null],
  ])("%s", (_, list, dropped) => {
    expect(droppedFrom(previous, list)).toBe(dropped);
  });

  it("takes a noted descent from that list only", () => {
    const list = [c, d, e];
    knowFollows(list, previous, 3);
    expect(droppedFrom(previous, list)).toBe(3);
    expect(droppedFrom([...previous], list)).toBe(2);
  });
});
