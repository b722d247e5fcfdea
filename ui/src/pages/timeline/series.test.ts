import { describe, expect, it } from "vitest";
import type { TimelineSnapshot } from "../../recorder/timeline";
import { CHARTS, chartSeries } from "./series";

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
  // Each chart's points as one text ("time:value ..."): quick to compare for long stores.
  const plain = (store: readonly TimelineSnapshot[], since: number) =>
    CHARTS.map(({ field }) =>
      [...store]
        .filter((s) => s.timestamp >= since && Number.isFinite(s[field]))
        .sort((a, b) => a.timestamp - b.timestamp)
        .map((s) => `${String(s.timestamp)}:${String(s[field])}`)
        .join(" "),
    );
  const drawn = (store: readonly TimelineSnapshot[], since: number) =>
    chartSeries(store, since).map((series) =>
      Array.from(series.times, (t, i) => `${String(t)}:${String(series.values[i])}`).join(" "),
    );
  // Every chart's field differs, and each misses its values at other samples.
  const varied = (i: number): TimelineSnapshot => ({
    timestamp: i * 10,
    cpu: i % 7 === 3 ? NaN : i % 100,
    ramPct: i % 5 === 1 ? Infinity : 200 + (i % 13),
    ramUsedMb: 4096,
    diskThroughputMbps: i % 11 === 0 ? NaN : 300 + (i % 17),
    networkThroughputMbps: 400 + (i % 19),
    healthScore: i % 3 === 2 ? NaN : 500 + (i % 23),
    severity: "healthy",
  });

  it("gives the range from its start on, in time order, whichever store came before", () => {
    const all = Array.from({ length: 12_000 }, (_, i) => varied(i));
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
    expect(earlier?.values.length).toBe(4);
    const kept = Array.from(earlier?.values ?? []);
    for (const store of stores) {
      // A later range start first, then earlier ones: the columns reach further back.
      for (const since of [59_000, 100_000, 200, 59_000, 0])
        expect(drawn(store, since)).toEqual(plain(store, since));
    }
    // A series handed out earlier keeps its points.
    expect(Array.from(earlier?.values ?? [])).toEqual(kept);
  });

  it("follows pruning before and past where the columns begin", () => {
    const all = Array.from({ length: 9000 }, (_, i) => varied(i));
    const steps: [readonly TimelineSnapshot[], number][] = [
      [all.slice(0, 8000), 59_000], // columns from the 5,900th snapshot on
      [all.slice(1000, 8001), 59_000], // pruned short of where they begin
      [all.slice(7000, 8002), 75_000], // pruned past it
      [all.slice(7000, 8003), 0], // reaching back to the first
      [all.slice(7500, 8004), 79_000],
    ];
    for (const [store, since] of steps) expect(drawn(store, since)).toEqual(plain(store, since));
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
