import { describe, expect, it } from "vitest";
import { shortDateTime } from "./date";

describe("dates", () => {
  it("writes the short date-time in the given locale with a short month and two-digit time", () => {
    const t = new Date(2026, 2, 7, 9, 5).getTime();
    expect(shortDateTime(t, "en-GB")).toBe("7 Mar, 09:05");
    expect(shortDateTime(t, "en-US")).toBe("Mar 7, 09:05 AM");
  });
});
