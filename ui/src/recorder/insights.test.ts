import { describe, expect, it } from "vitest";
import { MINUTE, T0, event, snap } from "../testing/timeline";
import { buildInsights } from "./insights";
import type { TimelineSnapshot } from "./timeline";

// One snapshot a minute ending at T0, the i-th changed by `change`.
function hour(count: number, change: (i: number) => Partial<TimelineSnapshot>): TimelineSnapshot[] {
  return Array.from({ length: count }, (_, i) => snap(T0 - (count - 1 - i) * MINUTE, change(i)));
}

function ids(snapshots: TimelineSnapshot[], events = [event("x", 0)].slice(1)) {
  return buildInsights(snapshots, events).map((i) => i.id);
}

describe("buildInsights", () => {
  it.each<[string, TimelineSnapshot[], string[]]>([
    ["5 snapshots rising 50 points", hour(5, (i) => ({ ramPct: i < 2 ? 40 : 90 })), []],
    [
      "6 snapshots, the last two 8 points above the first two",
      hour(6, (i) => ({ ramPct: i < 2 ? 60 : i >= 4 ? 68 : 0 })),
      ["ram_rising"],
    ],
    ["6 snapshots, 7.9 points", hour(6, (i) => ({ ramPct: i < 2 ? 60 : i >= 4 ? 67.9 : 99 })), []],
    // With 15, k = 3: the third snapshot counts towards the early mean.
    [
      "15 snapshots where k = 3 holds the rise back",
      hour(15, (i) => ({ ramPct: i < 2 ? 60 : i === 2 ? 90 : 68 })),
      [],
    ],
    [
      "15 snapshots where k = 3 shows the rise",
      hour(15, (i) => ({ ramPct: i < 3 ? 60 : 68 })),
      ["ram_rising"],
    ],
    [
      "disk averaging 25 MB/s",
      hour(6, () => ({ diskThroughputMbps: 25 })),
      ["disk_unusually_high"],
    ],
    ["disk averaging 24.9 MB/s", hour(6, () => ({ diskThroughputMbps: 24.9 })), []],
    [
      "7 of 20 at 40 MB/s",
      hour(20, (i) => ({ diskThroughputMbps: i < 7 ? 40 : 0 })),
      ["disk_unusually_high"],
    ],
    ["6 of 20 at 40 MB/s", hour(20, (i) => ({ diskThroughputMbps: i < 6 ? 40 : 0 })), []],
  ])("%s", (_, snapshots, expected) => {
    expect(ids(snapshots).filter((id) => id !== "no_significant_issues")).toEqual(expected);
  });

  it("writes the rise and the disk average with their figures", () => {
    const snapshots = hour(20, (i) => ({
      ramPct: i < 4 ? 60 : 68,
      diskThroughputMbps: i < 7 ? 40 : 120 / 13,
    }));
    expect(buildInsights(snapshots, [])).toEqual([
      {
        id: "ram_rising",
        severity: "minor",
        title: "Memory usage is steadily rising.",
        summary: "RAM increased from about 60% to 68% over the last hour.",
      },
      {
        id: "disk_unusually_high",
        severity: "moderate",
        title: "Disk activity is unusually high.",
        summary: "Disk throughput averaged 20.0 MB/s during the last hour.",
      },
    ]);
  });

  it("judges the hour back from the newest snapshot, not the wall clock", () => {
    const old = hour(6, (i) => ({ ramPct: i < 2 ? 10 : 90 })).map((s) =>
      snap(s.timestamp - 30 * 86_400_000, s),
    );
    expect(ids(old)).toEqual(["ram_rising"]);
    const early = snap(T0 - 2 * 3_600_000, { ramPct: 0 });
    expect(ids([early, ...hour(6, () => ({ ramPct: 50 }))])).toEqual(["no_significant_issues"]);
  });

  it.each<[string, number[], boolean]>([
    ["0, 10 and 20 minutes", [0, 10, 20], true],
    ["0, 10 and 45 minutes", [0, 10, 45], true],
    ["0, 20 and 45 minutes", [0, 20, 45], false],
    ["0, 8, 16 and 28 minutes", [0, 8, 16, 28], true],
    ["0, 12.1 and 22 minutes", [0, 12.1, 22], true],
    ["0, 13, 26 and 39 minutes", [0, 13, 26, 39], false],
    ["two spikes", [0, 10], false],
    ["three spikes at one time", [0, 0, 0], false],
  ])("CPU spikes at %s repeat on a timer: %s", (_, minutes, periodic) => {
    const spikes = minutes.map((m) => event("cpu_spike", T0 - 120 * MINUTE + m * MINUTE));
    expect(ids([], [...spikes, event("disk_spike", T0)]).includes("cpu_periodic")).toBe(periodic);
  });

  it.each<[string, number, string, string]>([
    ["a severe spike 30 minutes ago", 30, "severe", "No repeating trend detected yet."],
    ["a severe spike 90 minutes ago", 90, "severe", "No significant performance issues detected."],
    ["a minor event 30 minutes ago", 30, "minor", "No significant performance issues detected."],
    ["an event of an unknown severity", 30, "dire", "No significant performance issues detected."],
  ])("without a trend, %s: %s", (_, ago, severity, title) => {
    const e = event("cpu_spike", T0 - ago * MINUTE, { severity: severity as "severe" });
    const [only, ...rest] = buildInsights([snap(T0)], [e]);
    expect(rest).toEqual([]);
    expect([only?.id, only?.title, only?.severity]).toEqual([
      "no_significant_issues",
      title,
      title.startsWith("No repeating") ? "minor" : "healthy",
    ]);
  });

  it("has one reassuring insight for an empty timeline", () => {
    expect(buildInsights([], [])).toEqual([
      {
        id: "no_significant_issues",
        severity: "healthy",
        title: "No significant performance issues detected.",
        summary:
          "The timeline has not found sustained CPU, memory, disk, network, or health-score trouble.",
      },
    ]);
  });
});
