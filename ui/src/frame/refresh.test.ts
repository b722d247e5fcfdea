import { describe, expect, it } from "vitest";
import { loadRefreshMs, parseRefreshMs, REFRESH_KEY, saveRefreshMs } from "./refresh";
import { MemoryStorage } from "../testing/memoryStorage";

describe("parseRefreshMs", () => {
  it.each([
    [null, 2000],
    ["1000", 1000],
    ["2000", 2000],
    ["5000", 5000],
    ["3000", 2000],
    ["fast", 2000],
    ["", 2000],
    ["1000.5", 2000],
    ["-1000", 2000],
  ])("reads %j as %d", (stored, ms) => {
    expect(parseRefreshMs(stored)).toBe(ms);
  });
});

describe("stored interval", () => {
  it("round-trips a choice as a decimal string", () => {
    const storage = new MemoryStorage();
    saveRefreshMs(1000, storage);
    expect(storage.getItem(REFRESH_KEY)).toBe("1000");
    expect(loadRefreshMs(storage)).toBe(1000);
    expect(storage.keys()).toEqual([REFRESH_KEY]);
  });

  it("reads a full store, and falls back to 2000 without storage or when it cannot be read", () => {
    expect(loadRefreshMs(null)).toBe(2000);
    const full = new MemoryStorage({ refuseWrites: true });
    full.seed(REFRESH_KEY, "5000");
    expect(loadRefreshMs(full)).toBe(5000);
    const locked = new MemoryStorage({ refuseReads: true });
    locked.seed(REFRESH_KEY, "5000");
    expect(loadRefreshMs(locked)).toBe(2000);
    locked.options.refuseReads = false;
    saveRefreshMs(1000, locked);
    expect(locked.getItem(REFRESH_KEY)).toBe("5000");
  });
});
