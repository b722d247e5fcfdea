import { describe, expect, it } from "vitest";
import { demoHardwareStatus } from "../client/demo";
import { T0, event, likely, snap } from "../testing/timeline";
import {
  decodeTimeline,
  encodeTimeline,
  estimateStoredSize,
  decodeSnapshots,
  encodeSnapshots,
} from "./storedForm";
import type { TimelineStore } from "./timeline";

const STORE: TimelineStore = {
  snapshots: [
    snap(T0, { cpu: 12.25, ramPct: 50, ramUsedMb: 8191.6, healthScore: 87.5, severity: "minor" }),
    snap(T0 + 2000, { cpu: 95, diskThroughputMbps: 80.25, severity: "severe" }),
  ],
  events: [
    event("cpu_spike", T0 + 2000, { likelyProcesses: [likely("chrome.exe", 41.5, 1200, 7)] }),
    event("defender_scan", T0 + 2000, {
      severity: "minor",
      probableCause: "Defender",
      confidence: 78,
      recommendations: ["one", "two"],
      hardwareStatus: demoHardwareStatus(),
    }),
  ],
};

describe("encodeTimeline", () => {
  it("writes snapshots as bare arrays and events without their absent fields", () => {
    const text = encodeTimeline({ snapshots: STORE.snapshots, events: STORE.events.slice(0, 1) });
    expect(text).toBe(
      `{"v":1,"s":[[${String(T0)},12.3,50,8192,0.5,0.1,88,1],[${String(T0 + 2000)},95,40,6554,80.3,0.1,95,3]],` +
        `"e":[{"id":"cpu_spike-${String(T0 + 2000)}","timestamp":${String(T0 + 2000)},"type":"cpu_spike",` +
        `"severity":"severe","title":"cpu_spike title","explanation":"seen","whyItMatters":"matters",` +
        `"likelyProcesses":[{"pid":7,"name":"chrome.exe","cpu":41.5,"ramMb":1200}]}]}`,
    );
  });

  it("writes a value that is no finite number as null, and numbers as JSON writes them", () => {
    const odd = snap(T0, { cpu: Number.NaN, ramPct: Infinity, ramUsedMb: 1e21, healthScore: -0 });
    expect(encodeSnapshots([odd])).toBe(`[[${String(T0)},null,null,1e+21,0.5,0.1,0,0]]`);
  });

  it("writes an empty store as empty lists", () => {
    expect(encodeTimeline({ snapshots: [], events: [] })).toBe('{"v":1,"s":[],"e":[]}');
  });

  it("estimates two bytes per character of the stored text", () => {
    expect(estimateStoredSize(STORE)).toBe(2 * encodeTimeline(STORE).length);
  });

  it("reads back what it wrote, events field for field", () => {
    const back = decodeTimeline(encodeTimeline(STORE));
    expect(back.events).toEqual(STORE.events);
    expect(back.snapshots.map((s) => [s.cpu, s.ramUsedMb, s.healthScore, s.severity])).toEqual([
      [12.3, 8192, 88, "minor"],
      [95, 6554, 95, "severe"],
    ]);
    expect(encodeTimeline(back)).toBe(encodeTimeline(STORE));
  });
});

describe("a stored snapshot array", () => {
  it("reads back what it wrote", () => {
    expect(decodeSnapshots(encodeSnapshots(STORE.snapshots))).toEqual(
      decodeTimeline(encodeTimeline(STORE)).snapshots,
    );
  });

  it.each([
    ["nothing stored", null, 0],
    ["text that is not JSON", "[[1,2", 0],
    ["an object", '{"s":[]}', 0],
    ["rows among junk", '[[1000,1,2,3,4,5,6,0],"row",[1],[2000,1,2,3,4,5,6,9]]', 2],
  ])("keeps what it can of %s", (_, text, count) => {
    expect(decodeSnapshots(text)).toHaveLength(count);
  });
});

describe("decodeTimeline", () => {
  it.each([
    ["nothing stored", null],
    ["text that is not JSON", "{v:1"],
    ["version 2", '{"v":2,"s":[]}'],
    ["the version as text", '{"v":"1","s":[[1,2,3,4,5,6,7,0]]}'],
    ["no snapshot list", '{"v":1,"e":[]}'],
    ["an array", "[1]"],
    ["null", "null"],
  ])("loads %s as an empty store", (_, text) => {
    expect(decodeTimeline(text)).toEqual({ snapshots: [], events: [] });
  });

  it("converts each snapshot element leniently and drops what is not a snapshot", () => {
    const text = JSON.stringify({
      v: 1,
      s: [
        [1, 2, 3, 4, 5, 6, 7],
        [1000, "12.5", null, true, false, {}, "", 2, "extra"],
        [2000, 1, 1, 1, 1, 1, 1, 7],
        [3000, 1, 1, 1, 1, 1, 1, "3"],
        "row",
        { timestamp: 1 },
        [1e308, 1, 1, 1, 1, 1, 1, 1],
      ],
      e: "none",
    });
    const { snapshots, events } = decodeTimeline(text);
    expect(snapshots).toEqual([
      {
        timestamp: 1000,
        cpu: 12.5,
        ramPct: 0,
        ramUsedMb: 1,
        diskThroughputMbps: 0,
        networkThroughputMbps: NaN,
        healthScore: NaN,
        severity: "moderate",
      },
      expect.objectContaining({ timestamp: 2000, severity: "healthy" }),
      expect.objectContaining({ timestamp: 3000, severity: "severe" }),
    ]);
    expect(events).toEqual([]);
  });

  it("keeps events with every required field and drops the rest", () => {
    const good = event("cpu_spike", T0);
    const bad = [
      { ...good, id: 5 },
      { ...good, timestamp: "1" },
      { ...good, timestamp: -1e300 },
      { ...good, likelyProcesses: null },
      { ...good, severity: undefined },
      "event",
      null,
    ];
    const text = JSON.stringify({ v: 1, s: [], e: [bad[0], good, ...bad.slice(1)] });
    expect(decodeTimeline(text).events).toEqual([good]);
  });

  it("keeps a severity word it does not know, as stored", () => {
    const odd = { ...event("cpu_spike", T0), severity: "catastrophic" };
    expect(decodeTimeline(JSON.stringify({ v: 1, s: [], e: [odd] })).events).toEqual([odd]);
  });

  it("leaves out malformed processes and optional fields of the wrong kind", () => {
    const stored = {
      ...event("cpu_spike", T0),
      likelyProcesses: [{ pid: 1, name: "a.exe", cpu: 2, ramMb: 3, extra: 1 }, { pid: "2" }, 7],
      probableCause: null,
      confidence: "78",
      recommendations: ["one", 2],
      hardwareStatus: { ...demoHardwareStatus(), fan: null },
    };
    expect(decodeTimeline(JSON.stringify({ v: 1, s: [], e: [stored] })).events).toEqual([
      { ...event("cpu_spike", T0), likelyProcesses: [{ pid: 1, name: "a.exe", cpu: 2, ramMb: 3 }] },
    ]);
  });

  it("neither sorts nor prunes what it loads", () => {
    const text = JSON.stringify({
      v: 1,
      s: [
        [T0, 1, 1, 1, 1, 1, 1, 0],
        [1, 1, 1, 1, 1, 1, 1, 0],
      ],
      e: [event("b", T0), event("a", 1)],
    });
    const store = decodeTimeline(text);
    expect(store.snapshots.map((s) => s.timestamp)).toEqual([T0, 1]);
    expect(store.events.map((e) => e.type)).toEqual(["b", "a"]);
  });
});
