import { describe, expect, it } from "vitest";
import type { TimelineSnapshot } from "../../recorder/timeline";
import { chartSeries, sparklineValues } from "./series";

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

describe("chartSeries", () => {
  const plain = (store: readonly TimelineSnapshot[], since: number) =>
    [...store]
      .filter((s) => s.timestamp >= since)
      .sort((a, b) => a.timestamp - b.timestamp)
      .map((s) => [s.timestamp, s.cpu])
      .filter(([, cpu]) => Number.isFinite(cpu));
  const drawn = (store: readonly TimelineSnapshot[], since: number) => {
    const cpu = chartSeries(store, since)[0];
    return Array.from(cpu?.times ?? [], (t, i) => [t, cpu?.values[i]]);
  };

  it("gives the range from its start on, in time order, whichever store came before", () => {
    const all = Array.from({ length: 12_000 }, (_, i) => snap(i * 10, i % 7 === 3 ? NaN : i % 100));
    const stores = [
      all.slice(0, 5),
      all.slice(0, 6000), // more than a buffer holds
      all.slice(3, 6001), // pruned and one more
      all.slice(5600, 12_000), // most gone, many more
      [snap(100, 1), snap(300, 2), snap(200, 3), snap(400, 4)], // a clock set back
      [snap(300, 2), snap(200, 3), snap(400, 4), snap(500, 5)],
      [snap(400, 4), snap(500, 5), snap(450, 6)],
      [],
      all.slice(10, 20),
    ];
    const earlier = chartSeries(stores[0] ?? [], 0)[0];
    const kept = Array.from(earlier?.values ?? []);
    for (const store of stores) {
      for (const since of [0, 200, 59_000, 100_000])
        expect(drawn(store, since)).toEqual(plain(store, since));
    }
    // A series handed out earlier keeps its points.
    expect(Array.from(earlier?.values ?? [])).toEqual(kept);
  });
});

describe("a chart's series", () => {
  it("leaves out values that are no finite number", () => {
    const [series] = chartSeries(
      [snap(1, 5), snap(2, Number.NaN), snap(3, Infinity), snap(4, 7)],
      0,
    );
    expect(Array.from(series?.times ?? [])).toEqual([1, 4]);
    expect(Array.from(series?.values ?? [])).toEqual([5, 7]);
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
