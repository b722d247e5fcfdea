import { describe, expect, it } from "vitest";
import { shortDateTime, utcDateText } from "./date";

describe("dates", () => {
  it("writes the short date-time in the given locale with a short month and two-digit time", () => {
    const t = new Date(2026, 2, 7, 9, 5).getTime();
    expect(shortDateTime(t, "en-GB")).toBe("7 Mar, 09:05");
    expect(shortDateTime(t, "en-US")).toBe("Mar 7, 09:05 AM");
  });

  it.each([
    [Date.UTC(2026, 11, 31, 23, 59, 59, 999), "2026-12-31"],
    [Date.UTC(2027, 0, 1), "2027-01-01"],
  ])("names the UTC day of %d as %s, whatever the local zone", (t, text) => {
    expect(utcDateText(t)).toBe(text);
  });
});
