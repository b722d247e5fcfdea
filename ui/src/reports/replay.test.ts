import { describe, expect, it } from "vitest";
import type { LikelyProcess, TimelineEvent, TimelineSnapshot } from "../recorder/timeline";
import {
  buildReplay,
  eventKeywords,
  fallbackCause,
  recentReplayEvents,
  renderReplayReport,
  replayFileName,
  replayPdfLines,
  replayWindow,
  searchEvents,
} from "./replay";

const T = Date.UTC(2026, 11, 15, 23, 50);
const MIN = 60_000;

const snap = (timestamp: number, ramPct = 50): TimelineSnapshot => ({
  timestamp,
  cpu: 20,
  ramPct,
  ramUsedMb: 8000,
  diskThroughputMbps: 1,
  networkThroughputMbps: 1,
  healthScore: 90,
  severity: "healthy",
});

const proc = (name: string, cpu = 5, ramMb = 500, pid = 1): LikelyProcess => ({
  pid,
  name,
  cpu,
  ramMb,
});

function event(type: string, extra: Partial<TimelineEvent> = {}): TimelineEvent {
  return {
    id: `${type}-${T}`,
    timestamp: T,
    type,
    severity: "severe",
    title: `A ${type} event.`,
    explanation: "Something was seen.",
    whyItMatters: "It matters.",
    likelyProcesses: [],
    ...extra,
  };
}

describe("replayWindow", () => {
  it("takes five minutes either side and the minute around, overlapping", () => {
    const times = [-5 * MIN - 1, -5 * MIN, -MIN - 1, -MIN, 0, MIN, MIN + 1, 5 * MIN, 5 * MIN + 1];
    const w = replayWindow(
      T,
      times.map((d) => snap(T + d)),
    );
    const offsets = (list: readonly TimelineSnapshot[]) => list.map((s) => s.timestamp - T);
    expect(offsets(w.before)).toEqual([-5 * MIN, -MIN - 1, -MIN]);
    expect(offsets(w.during)).toEqual([-MIN, 0, MIN]);
    expect(offsets(w.after)).toEqual([MIN, MIN + 1, 5 * MIN]);
  });
});

describe("fallbackCause", () => {
  const rise = (from: number, to: number) =>
    replayWindow(T, [
      snap(T - 2 * MIN, 10),
      snap(T - 90_000, from),
      snap(T, to),
      snap(T + 30_000, 99),
    ]);
  const empty = replayWindow(T, []);

  it.each([
    [
      "a memory rise of 8 points",
      "cpu_spike",
      rise(70, 78),
      "Memory usage rose quickly before the slowdown.",
      72,
    ],
    [
      "a rise just under 8",
      "cpu_spike",
      rise(70, 77.9),
      "Orvane recorded the event, but the collected data does not support a specific cause.",
      45,
    ],
    [
      "a disk spike",
      "disk_spike",
      empty,
      "Storage activity spiked, but no single process snapshot explains it yet.",
      58,
    ],
    [
      "a large download",
      "large_download",
      empty,
      "Network traffic increased sharply, consistent with a download or cloud sync.",
      64,
    ],
    [
      "a health drop",
      "health_drop",
      empty,
      "The health score dropped sharply, but available samples do not identify one supported cause.",
      52,
    ],
    [
      "anything else",
      "ram_pressure",
      empty,
      "Orvane recorded the event, but the collected data does not support a specific cause.",
      45,
    ],
  ])("%s", (_name, type, window, cause, confidence) => {
    expect(fallbackCause(event(type), window)).toEqual({ cause, confidence });
  });

  it("compares the last before with the first during, which may itself lie before the event", () => {
    // The first snapshot within a minute is 60 s before the event, so it is also the last before.
    const w = replayWindow(T, [snap(T - 70_000, 50), snap(T - MIN, 60), snap(T, 99)]);
    expect(fallbackCause(event("cpu_spike"), w).confidence).toBe(45);
  });
});

describe("buildReplay", () => {
  it("explains an event without processes or snapshots by its type", () => {
    const disk = buildReplay(event("disk_spike"), []);
    expect(disk.confidence).toBe(58);
    expect(disk.recommendations).toEqual([
      "Avoid launching heavy apps until storage activity settles.",
      "Check Timeline for repeated disk spikes.",
    ]);
    const cpu = buildReplay(event("cpu_spike"), []);
    expect([cpu.probableCause, cpu.confidence]).toEqual([
      "Orvane recorded the event, but the collected data does not support a specific cause.",
      45,
    ]);
    expect(cpu.recommendations[0]).toBe("Open Processes and review the busiest CPU process.");
    expect(disk.window).toEqual({ before: [], during: [], after: [] });
  });

  it("gives a memory rise the memory recommendations", () => {
    const replay = buildReplay(event("cpu_spike"), [snap(T - 90_000, 70), snap(T, 78)]);
    expect([replay.probableCause, replay.confidence]).toEqual([
      "Memory usage rose quickly before the slowdown.",
      72,
    ]);
    expect(replay.recommendations.join(" ")).toContain("RAM");
  });

  it("lets a process verdict win over the fallback", () => {
    const replay = buildReplay(event("disk_spike", { likelyProcesses: [proc("steam.exe")] }), []);
    expect(replay.confidence).toBe(82);
    expect(replay.recommendations[0]).toBe("Pause Steam downloads or wait for updates to finish.");
  });

  it("keeps what the event carries, field by field", () => {
    const own = event("defender_scan", {
      probableCause: "Defender scanned the downloads folder.",
      confidence: 91,
      recommendations: ["Schedule scans for the night."],
    });
    expect(buildReplay(own, [])).toMatchObject({
      probableCause: "Defender scanned the downloads folder.",
      confidence: 91,
      recommendations: ["Schedule scans for the night."],
    });
    const causeOnly = buildReplay(event("cpu_spike", { probableCause: "Own cause." }), []);
    expect([causeOnly.probableCause, causeOnly.confidence]).toEqual(["Own cause.", 45]);
    expect(causeOnly.recommendations[0]).toBe("Open Processes and review the busiest CPU process.");
  });
});

describe("searchEvents and eventKeywords", () => {
  const defenderByProcess = event("cpu_spike", {
    id: "a",
    timestamp: T - 3 * MIN,
    likelyProcesses: [proc("MsMpEng.exe")],
  });
  const defenderScan = event("defender_scan", { id: "b", timestamp: T - MIN });
  const unrelated = event("disk_spike", {
    id: "c",
    timestamp: T,
    likelyProcesses: [proc("code.exe")],
  });
  const idle = event("long_idle", { id: "d", timestamp: T + MIN, title: "Defender idle" });
  const events = [defenderByProcess, defenderScan, unrelated, idle];

  it("matches a trimmed, case-blind query, newest first", () => {
    expect(searchEvents(events, "  DEFENDER ").map((e) => e.id)).toEqual(["b", "a"]);
    expect(searchEvents(events, "browser")).toEqual([]);
    expect(searchEvents(events, "").map((e) => e.id)).toEqual(["c", "b", "a"]);
  });

  it("never lists an idle stretch, whatever the query", () => {
    for (const q of ["", "idle", "long_idle", "defender"]) {
      expect(searchEvents(events, q).map((e) => e.id)).not.toContain("d");
    }
    expect(recentReplayEvents([idle])).toEqual([]);
  });

  it("keeps list order between equal times", () => {
    const twins = [event("cpu_spike", { id: "x" }), event("disk_spike", { id: "y" })];
    expect(searchEvents(twins, "").map((e) => e.id)).toEqual(["x", "y"]);
  });

  it("gives the newest few for the dashboard", () => {
    expect(recentReplayEvents(events).map((e) => e.id)).toEqual(["c", "b", "a"]);
    expect(recentReplayEvents(events, 2).map((e) => e.id)).toEqual(["c", "b"]);
  });

  it("adds the words of known processes in order", () => {
    const e = event("mystery", {
      title: "T.",
      explanation: "E.",
      whyItMatters: "W.",
      probableCause: "C.",
      recommendations: ["R1.", "R2."],
      likelyProcesses: [proc("SteamChrome.exe"), proc("wuauclt.exe")],
    });
    expect(eventKeywords(e)).toBe(
      "mystery  t. e. w. c. r1. r2. steamchrome.exe chrome browser memory steam download disk wuauclt.exe windows update update",
    );
    expect(eventKeywords(event("cpu_spike"))).toContain("cpu spike cpu spikes processor");
  });
});

describe("replay reports", () => {
  const replay = buildReplay(
    event("cpu_spike", {
      likelyProcesses: [proc("chrome (renderer).exe", 42.25, 1536), proc("Café.exe", 0, 0, 2)],
    }),
    [snap(T - 2 * MIN), snap(T), snap(T + 2 * MIN)],
  );

  it("writes Markdown and text that differ only in their heading marks", () => {
    const markdown = renderReplayReport("markdown", replay, "en-US").split("\n");
    expect(markdown).toEqual([
      "# Orvane Problem Replay",
      "",
      "Event: CPU spike",
      `Time: ${new Date(T).toLocaleString("en-US")}`,
      "Severity: severe",
      "Probable cause: chrome (renderer).exe was the busiest CPU process during the event.",
      "Confidence: 70%",
      "",
      "## What Happened",
      "Something was seen.",
      "",
      "## Recommendations",
      "- Open Processes and review the busiest CPU process.",
      "- Wait a minute to see whether the spike settles.",
      "",
      "## Process Snapshot",
      "- chrome (renderer).exe: CPU 42.3%, RAM 1.5 GB",
      "- Café.exe: CPU 0.0%, RAM 0.0 GB",
      "",
      "## Replay Window",
      "Before samples: 1",
      "During samples: 1",
      "After samples: 1",
    ]);
    const text = renderReplayReport("text", replay, "en-US");
    expect(text).toBe(markdown.join("\n").replace(/^#+ /gm, ""));
  });

  it("says when no process snapshot was taken", () => {
    const bare = renderReplayReport("text", buildReplay(event("disk_spike"), []));
    expect(bare).toContain("Process Snapshot\n- No process snapshot was available.\n");
  });

  it("writes the whole replay as JSON", () => {
    const parsed = JSON.parse(renderReplayReport("json", replay)) as Record<string, unknown>;
    expect(Object.keys(parsed)).toEqual([
      "event",
      "window",
      "probableCause",
      "confidence",
      "recommendations",
    ]);
    expect(parsed).toEqual(JSON.parse(JSON.stringify(replay)));
  });

  it("lists at most five recommendations and seven processes for the PDF", () => {
    const many = buildReplay(
      event("cpu_spike", {
        recommendations: ["a", "b", "c", "d", "e", "f"],
        likelyProcesses: Array.from({ length: 9 }, (_, i) => proc(`p${i}.exe`, i, 1024, i)),
      }),
      [],
    );
    const lines = replayPdfLines(many, "en-US");
    expect(lines.slice(0, 8)).toEqual([
      "Orvane Problem Replay",
      "Event: CPU spike",
      `Time: ${new Date(T).toLocaleString("en-US")}`,
      "Severity: severe",
      "Cause: Orvane recorded the event, but the collected data does not support a specific cause.",
      "Confidence: 45%",
      "",
      "Recommendations",
    ]);
    expect(lines.slice(8, 15)).toEqual(["1. a", "2. b", "3. c", "4. d", "5. e", "", "Processes"]);
    expect(lines.slice(15)).toEqual(
      Array.from({ length: 7 }, (_, i) => `p${i}.exe CPU ${i}.0% RAM 1.0 GB`),
    );
  });

  it("dates files with the event's UTC day", () => {
    expect(
      replayFileName(event("cpu_spike", { timestamp: Date.UTC(2026, 11, 15, 23, 59) }), "pdf"),
    ).toBe("orvane-problem-replay-2026-12-15.pdf");
    expect(
      replayFileName(event("cpu_spike", { timestamp: Date.UTC(2026, 11, 16, 0, 1) }), "md"),
    ).toBe("orvane-problem-replay-2026-12-16.md");
  });
});
