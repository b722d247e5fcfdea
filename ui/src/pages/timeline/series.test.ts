import { describe, expect, it } from "vitest";
import type { TimelineSnapshot } from "../../recorder/timeline";
import { seriesOf, snapshotsSince, sparklineValues } from "./series";

const snap = (timestamp: number, cpu: number): TimelineSnapshot => ({
  timestamp,
  cpu,
  ramPct: 50,
  ramUsedMb: 4096,
  diskThroughputMbps: 0,
  networkThroughputMbps: 0,
  healthScore: 95,
  severity: "healthy",
});

describe("snapshotsSince", () => {
  it("keeps the range from its start on, in time order even after a clock set back", () => {
    const store = [snap(100, 1), snap(300, 2), snap(200, 3), snap(400, 4)];
    expect(snapshotsSince(store, 200).map((s) => s.timestamp)).toEqual([200, 300, 400]);
    expect(snapshotsSince(store, 500)).toEqual([]);
  });
});

describe("seriesOf", () => {
  it("leaves out values that are no finite number", () => {
    const series = seriesOf(
      [snap(1, 5), snap(2, Number.NaN), snap(3, Infinity), snap(4, 7)],
      "cpu",
    );
    expect(Array.from(series.times)).toEqual([1, 4]);
    expect(Array.from(series.values)).toEqual([5, 7]);
  });
});

describe("sparklineValues", () => {
  it("passes up to four values per unit unchanged", () => {
    const values = Array.from({ length: 640 }, (_, i) => i);
    expect(sparklineValues(values)).toEqual(values);
  });

  it("draws each of 160 runs as its first, lowest, highest and last value", () => {
    const values = Array.from(
      { length: 1600 },
      (_, i) => [3, 9, 1, 4, 4, 4, 4, 4, 4, 6][i % 10] as number,
    );
    const kept = sparklineValues(values);
    expect(kept).toHaveLength(640);
    expect(kept.slice(0, 8)).toEqual([3, 9, 1, 6, 3, 9, 1, 6]);
  });
});
