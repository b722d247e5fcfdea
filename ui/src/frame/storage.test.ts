import { describe, expect, it } from "vitest";
import { MemoryStorage } from "../testing/memoryStorage";
import {
  isNumberIn,
  isStoredTime,
  loadStored,
  parseLoaded,
  saveStored,
  UNREADABLE,
} from "./storage";

describe("stored values", () => {
  it("saves after the probe, leaving only the real key", () => {
    const storage = new MemoryStorage();
    expect(loadStored("orvane.x", storage)).toBeNull();
    expect(saveStored("orvane.x", "1", storage)).toBe(true);
    expect(loadStored("orvane.x", storage)).toBe("1");
    expect(storage.keys()).toEqual(["orvane.x"]);
  });

  it("reads a full store, which refuses only the save", () => {
    const full = new MemoryStorage({ refuseWrites: true });
    full.seed("orvane.x", "kept");
    expect(loadStored("orvane.x", full)).toBe("kept");
    expect(saveStored("orvane.x", "new", full)).toBe(false);
    full.options.refuseWrites = false;
    expect(saveStored("orvane.x", "new", full)).toBe(true);
    expect(full.getItem("orvane.x")).toBe("new");
  });

  it("never writes a key over whose last load failed, until a load reads it", () => {
    const locked = new MemoryStorage({ refuseReads: true });
    locked.seed("orvane.x", "twenty entries");
    expect(loadStored("orvane.x", locked)).toBe(UNREADABLE);
    locked.options.refuseReads = false;
    expect(saveStored("orvane.x", "six entries", locked)).toBe(false);
    expect(saveStored("orvane.other", "v", locked)).toBe(true);
    expect(loadStored("orvane.x", locked)).toBe("twenty entries");
    expect(saveStored("orvane.x", "twenty-one entries", locked)).toBe(true);
    expect(locked.getItem("orvane.x")).toBe("twenty-one entries");
  });

  it("keeps the refusal to one storage", () => {
    const locked = new MemoryStorage({ refuseReads: true });
    loadStored("orvane.x", locked);
    expect(saveStored("orvane.x", "v", new MemoryStorage())).toBe(true);
  });

  it("answers UNREADABLE and stores nothing without storage", () => {
    expect(loadStored("orvane.x", null)).toBe(UNREADABLE);
    expect(saveStored("orvane.x", "v", null)).toBe(false);
  });
});

describe("parseLoaded", () => {
  it.each([
    ["absent text", null, []],
    ["JSON", '[1,{"a":2}]', [1, { a: 2 }]],
    ["junk", "{not json", undefined],
    ["an unreadable store", UNREADABLE, UNREADABLE],
  ] as const)("of %s", (_, loaded, parsed) => {
    expect(parseLoaded(loaded, [])).toEqual(parsed);
  });
});

describe("stored number ranges", () => {
  it.each([
    [0, true],
    [100, true],
    [55.5, true],
    [-1, false],
    [100.01, false],
    [-1e308, false],
    [Infinity, false],
    [NaN, false],
    ["50", false],
    [null, false],
  ])("score %j in 0..100 is %s", (value, ok) => {
    expect(isNumberIn(value, 0, 100)).toBe(ok);
  });

  it.each([
    [0, true],
    [1_700_000_000_000, true],
    [8.64e15, true],
    [8.64e15 + 1, false],
    [1e308, false],
    [-1, false],
    [NaN, false],
  ])("time %j is %s", (value, ok) => {
    expect(isStoredTime(value)).toBe(ok);
  });
});
