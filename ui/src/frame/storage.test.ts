import { describe, expect, it } from "vitest";
import { MemoryStorage } from "../testing/memoryStorage";
import { probeStorage, readStored, writeStored } from "./storage";

describe("storage probing", () => {
  it("writes and removes the probe key before use, leaving only the real key", () => {
    const storage = new MemoryStorage();
    expect(probeStorage("orvane.x", storage)).toBe(storage);
    expect(storage.length).toBe(0);
    expect(writeStored("orvane.x", "1", storage)).toBe(true);
    expect(readStored("orvane.x", storage)).toBe("1");
    expect(storage.keys()).toEqual(["orvane.x"]);
  });

  it("treats a refusing or missing storage as none", () => {
    const refusing = new MemoryStorage({ refuseWrites: true });
    refusing.seed("orvane.x", "kept");
    expect(probeStorage("orvane.x", refusing)).toBeNull();
    expect(readStored("orvane.x", refusing)).toBeNull();
    expect(writeStored("orvane.x", "2", refusing)).toBe(false);
    expect(readStored("orvane.x", null)).toBeNull();
  });
});
