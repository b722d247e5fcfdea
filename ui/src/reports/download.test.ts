import { describe, expect, it } from "vitest";
import { utcDate } from "./download";

describe("utcDate", () => {
  it.each([
    [Date.UTC(2026, 11, 15, 23, 59, 59, 999), "2026-12-15"],
    [Date.UTC(2026, 11, 16, 0, 0, 0, 0), "2026-12-16"],
    [0, "1970-01-01"],
    [Number.NaN, "undated"],
    [1e20, "undated"],
  ])("%d → %s", (timestamp, expected) => {
    expect(utcDate(timestamp)).toBe(expected);
  });
});
