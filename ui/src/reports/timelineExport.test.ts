import { describe, expect, it } from "vitest";
import type { TimelineEvent, TimelineInsight, TimelineSnapshot } from "../recorder/timeline";
import { exportTimeline } from "./timelineExport";

const T0 = Date.UTC(2026, 11, 15, 8, 30, 0, 5);

const snapshot: TimelineSnapshot = {
  timestamp: T0,
  cpu: 12.5,
  ramPct: 61.2,
  ramUsedMb: 9830,
  diskThroughputMbps: 0,
  networkThroughputMbps: 3.4,
  healthScore: 95,
  severity: "healthy",
};

const event = (i: number): TimelineEvent => ({
  id: `cpu_spike-${T0 + i}`,
  timestamp: T0 + i * 60_000,
  type: "cpu_spike",
  severity: "severe",
  title: `Spike ${i}.`,
  explanation: "The processor crossed 90% usage.",
  whyItMatters: "Stutter.",
  likelyProcesses: [],
});

const insights: TimelineInsight[] = [
  {
    id: "ram_rising",
    severity: "minor",
    title: "Memory usage is steadily rising.",
    summary: "RAM went up.",
  },
  { id: "cpu_periodic", severity: "minor", title: "CPU spikes repeat.", summary: "A timer." },
];

describe("exportTimeline", () => {
  it("writes one snapshot as a header and one line, with no line feed at the end", () => {
    expect(exportTimeline("csv", [snapshot], [], [])).toBe(
      "timestamp,cpu,ramPct,ramUsedMb,diskThroughputMbps,networkThroughputMbps,healthScore,severity\n" +
        "2026-12-15T08:30:00.005Z,12.5,61.2,9830,0,3.4,95,healthy",
    );
    expect(exportTimeline("csv", [], [], [])).toBe(
      "timestamp,cpu,ramPct,ramUsedMb,diskThroughputMbps,networkThroughputMbps,healthScore,severity",
    );
  });

  it("writes a stored time that is no valid date as its number instead of failing", () => {
    const broken = { ...snapshot, timestamp: Number.NaN, cpu: Number.NaN };
    expect(exportTimeline("csv", [broken], [], []).split("\n")[1]).toBe(
      "NaN,NaN,61.2,9830,0,3.4,95,healthy",
    );
  });

  it("lists the insights and the last ten events, oldest first", () => {
    const events = Array.from({ length: 12 }, (_, i) => event(i));
    const lines = exportTimeline("report", [snapshot, snapshot], events, insights, "en-US").split(
      "\n",
    );
    expect(lines.slice(0, 9)).toEqual([
      "# Orvane Timeline Report",
      "",
      "Samples: 2",
      "Events: 12",
      "",
      "Insights:",
      "- Memory usage is steadily rising. RAM went up.",
      "- CPU spikes repeat. A timer.",
      "",
    ]);
    expect(lines[9]).toBe("Recent events:");
    const recent = lines.slice(10);
    expect(recent).toHaveLength(10);
    expect(recent[0]).toBe(
      `- ${new Date(T0 + 2 * 60_000).toLocaleString("en-US")}: Spike 2. The processor crossed 90% usage.`,
    );
    expect(recent[9]).toMatch(/: Spike 11\. The processor crossed 90% usage\.$/);
  });

  it("differs between report and text only in the title", () => {
    const report = exportTimeline("report", [], [event(0)], insights).split("\n");
    const text = exportTimeline("text", [], [event(0)], insights).split("\n");
    expect(text[0]).toBe("Orvane Timeline Summary");
    expect(text.slice(1)).toEqual(report.slice(1));
    expect(exportTimeline("text", [], [], [])).toBe(
      "Orvane Timeline Summary\n\nSamples: 0\nEvents: 0\n\nInsights:\n\nRecent events:",
    );
  });

  it("writes JSON with every record's named fields and no absent optional field", () => {
    const withCause: TimelineEvent = { ...event(1), probableCause: "Defender.", confidence: 78 };
    const text = exportTimeline("json", [snapshot], [event(0), withCause], insights);
    expect(text.startsWith('{\n  "snapshots": [\n    {\n      "timestamp": ')).toBe(true);
    const parsed = JSON.parse(text) as Record<string, unknown[]>;
    expect(Object.keys(parsed)).toEqual(["snapshots", "events", "insights"]);
    expect(parsed.snapshots).toEqual([snapshot]);
    expect(parsed.events?.[0]).not.toHaveProperty("probableCause");
    expect(parsed.events?.[1]).toMatchObject({ probableCause: "Defender.", confidence: 78 });
    expect(parsed.insights).toEqual(insights);
  });
});
