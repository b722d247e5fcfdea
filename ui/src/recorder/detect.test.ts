import { describe, expect, it } from "vitest";
import { detectEvents, idleAlreadyReported } from "./detect";
import { MINUTE, T0, event, snap } from "../testing/timeline";
import type { TimelineSnapshot } from "./timeline";

type Change = Partial<TimelineSnapshot>;

function detectPair(before: Change | null, after: Change, gapMs = 2000) {
  const prev = before ? snap(T0, before) : null;
  const next = snap(T0 + gapMs, after);
  return detectEvents(prev, next, prev ? [prev, next] : [next]);
}

function types(before: Change | null, after: Change, gapMs?: number): string[] {
  return detectPair(before, after, gapMs).map((e) => e.type);
}

describe("detectEvents", () => {
  it.each<[string, Change | null, Change, string[]]>([
    ["a first snapshot at 95% CPU", null, { cpu: 95 }, ["cpu_spike"]],
    ["a first snapshot that is quiet", null, { healthScore: 20 }, []],
    ["CPU 89.9 then 90.0", { cpu: 89.9 }, { cpu: 90 }, ["cpu_spike"]],
    ["CPU 90 then 95", { cpu: 90 }, { cpu: 95 }, []],
    ["RAM 89.9 then 90.0", { ramPct: 89.9 }, { ramPct: 90 }, ["ram_pressure"]],
    ["RAM staying at 93", { ramPct: 93 }, { ramPct: 93 }, []],
    ["a score falling 15 points", { healthScore: 80 }, { healthScore: 65 }, ["health_drop"]],
    ["a score falling 14 points", { healthScore: 80 }, { healthScore: 66 }, []],
    [
      "disk 40 then 85 MB/s",
      { diskThroughputMbps: 40 },
      { diskThroughputMbps: 85 },
      ["disk_spike"],
    ],
    ["disk 50 then 85 MB/s", { diskThroughputMbps: 50 }, { diskThroughputMbps: 85 }, []],
    ["disk 79.9 on a first snapshot", null, { diskThroughputMbps: 79.9 }, []],
    [
      "disk 85 then 170 MB/s",
      { diskThroughputMbps: 85 },
      { diskThroughputMbps: 170 },
      ["disk_spike"],
    ],
    [
      "network 10 then 50 Mbps",
      { networkThroughputMbps: 10 },
      { networkThroughputMbps: 50 },
      ["large_download"],
    ],
    [
      "network 20 then 59.9 Mbps",
      { networkThroughputMbps: 20 },
      { networkThroughputMbps: 59.9 },
      [],
    ],
  ])("%s", (_, before, after, expected) => {
    expect(types(before, after)).toEqual(expected);
  });

  it.each([
    [1_800_000, []],
    [1_800_001, ["system_restart"]],
  ])("a gap of %d ms gives %j", (gap, expected) => {
    expect(types({}, {}, gap)).toEqual(expected);
  });

  it("writes every rule's event in rule order with the new snapshot's time and figures", () => {
    const found = detectPair(
      { cpu: 20, ramPct: 50, healthScore: 90, diskThroughputMbps: 1, networkThroughputMbps: 1 },
      {
        cpu: 97.5,
        ramPct: 91.44,
        healthScore: 62,
        severity: "moderate",
        diskThroughputMbps: 123.45,
        networkThroughputMbps: 64.25,
      },
      1_900_000,
    );
    const at = T0 + 1_900_000;
    expect(found.map((e) => [e.id, e.timestamp, e.severity, e.title])).toEqual([
      [`system_restart-${String(at)}`, at, "minor", "Timeline recording resumed after a long gap."],
      [`cpu_spike-${String(at)}`, at, "severe", "CPU spiked to 98%."],
      [`ram_pressure-${String(at)}`, at, "severe", "RAM usage reached 91%."],
      [`health_drop-${String(at)}`, at, "moderate", "Health score dropped by 28 points."],
      [`disk_spike-${String(at)}`, at, "moderate", "Disk throughput jumped to 123.5 MB/s."],
      [`large_download-${String(at)}`, at, "minor", "Network traffic jumped to 64.3 Mbps."],
    ]);
    expect(found[3]?.explanation).toBe("The score moved from 90 to 62.");
    expect(found.every((e) => e.likelyProcesses.length === 0)).toBe(true);
    expect(found.every((e) => !("probableCause" in e) && !("hardwareStatus" in e))).toBe(true);
  });

  it("takes a health drop's severity from the new snapshot", () => {
    const [drop] = detectPair({ healthScore: 90 }, { healthScore: 70, severity: "healthy" });
    expect(drop?.severity).toBe("healthy");
  });
});

describe("the idle rule", () => {
  // `count` quiet snapshots `stepMs` apart, the last one at T0.
  function quiet(count: number, stepMs: number, change: (i: number) => Change = () => ({})) {
    return Array.from({ length: count }, (_, i) => snap(T0 - (count - 1 - i) * stepMs, change(i)));
  }

  function idle(window: TimelineSnapshot[]): boolean {
    const s = window[window.length - 1];
    if (!s) throw new Error("empty window");
    return detectEvents(window[window.length - 2], s, window).some((e) => e.type === "long_idle");
  }

  it.each<[string, TimelineSnapshot[], boolean]>([
    ["12 quiet snapshots over 11 minutes", quiet(12, MINUTE), true],
    ["11 quiet snapshots over 20 minutes", quiet(11, 2 * MINUTE), false],
    ["25 quiet snapshots over 9 min 59.999 s", quiet(25, 24_999.96), false],
    ["12 snapshots over exactly 10 minutes", quiet(12, 600_000 / 11), true],
    ["one at 8% CPU", quiet(12, MINUTE, (i) => ({ cpu: i === 4 ? 8 : 7.9 })), false],
    [
      "one at 2 MB/s of disk",
      quiet(12, MINUTE, (i) => ({ diskThroughputMbps: i === 0 ? 2 : 1.9 })),
      false,
    ],
    [
      "one at 0.5 Mbps of network",
      quiet(12, MINUTE, (i) => ({ networkThroughputMbps: i === 11 ? 0.5 : 0 })),
      false,
    ],
  ])("%s: %s", (_, window, expected) => {
    expect(idle(window)).toBe(expected);
  });

  it("writes the idle event as a healthy baseline", () => {
    const window = quiet(12, MINUTE);
    const s = window[11];
    if (!s) throw new Error("no snapshot");
    expect(detectEvents(window[10], s, window)).toEqual([
      {
        id: `long_idle-${String(T0)}`,
        timestamp: T0,
        type: "long_idle",
        severity: "healthy",
        title: "The PC was idle for about 10 minutes.",
        explanation: "CPU, disk, and network stayed quiet.",
        whyItMatters: "This gives you a clean baseline before the next spike or slowdown.",
        likelyProcesses: [],
      },
    ]);
  });

  it("knows whether the quiet stretch of a new snapshot has been reported", () => {
    const idleAt = T0 + 10 * MINUTE;
    const snapshots = Array.from({ length: 20 }, (_, i) => snap(T0 + i * MINUTE));
    const store = { snapshots, events: [event("long_idle", idleAt)] };
    const next = snap(T0 + 20 * MINUTE);
    expect(idleAlreadyReported(store, next)).toBe(true);
    // A busy snapshot after the report ends the stretch.
    const busy = snapshots.map((s, i) => (i === 15 ? snap(s.timestamp, { cpu: 50 }) : s));
    expect(idleAlreadyReported({ ...store, snapshots: busy }, next)).toBe(false);
    // So does a recording gap before the new snapshot, and the new snapshot being busy.
    expect(idleAlreadyReported(store, snap(T0 + 19 * MINUTE + 1_800_001))).toBe(false);
    expect(idleAlreadyReported(store, snap(T0 + 20 * MINUTE, { cpu: 9 }))).toBe(false);
    expect(idleAlreadyReported({ snapshots, events: [] }, next)).toBe(false);
  });
});
