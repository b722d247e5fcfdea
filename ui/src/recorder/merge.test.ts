import { describe, expect, it } from "vitest";
import { demoHardwareStatus } from "../client/demo";
import { MINUTE, T0, event, likely, snap } from "../testing/timeline";
import { detectEvents } from "./detect";
import { mergeEvents } from "./merge";

describe("mergeEvents", () => {
  it("folds a second CPU spike less than 5 minutes after the first into it", () => {
    // 95, 50, 92: the second crossing is detected, then merged away.
    const samples = [95, 50, 92].map((cpu, i) => snap(T0 + i * 2 * MINUTE, { cpu }));
    let events = mergeEvents([], []);
    samples.forEach((s, i) => {
      events = mergeEvents(events, detectEvents(samples[i - 1], s, samples.slice(0, i + 1)));
    });
    expect(events.map((e) => e.id)).toEqual([`cpu_spike-${String(T0)}`]);
  });

  it.each([
    [4 * MINUTE + 59_999, 1],
    [5 * MINUTE, 2],
    [-(5 * MINUTE - 1), 1],
  ])("an event of one type %d ms away leaves %d events", (offset, count) => {
    const merged = mergeEvents([event("cpu_spike", T0)], [event("cpu_spike", T0 + offset)]);
    expect(merged).toHaveLength(count);
  });

  it("keeps events of other types apart however close", () => {
    expect(mergeEvents([event("cpu_spike", T0)], [event("disk_spike", T0)])).toHaveLength(2);
  });

  it("completes the kept event only where it has nothing of its own", () => {
    const hardware = demoHardwareStatus();
    const mine = [likely("mine.exe", 40, 100)];
    const kept = event("defender_scan", T0, { probableCause: "kept cause", likelyProcesses: mine });
    const incoming = event("defender_scan", T0 + MINUTE, {
      title: "incoming title",
      likelyProcesses: [likely("other.exe", 1, 1)],
      probableCause: "incoming cause",
      confidence: 78,
      recommendations: ["a", "b"],
      hardwareStatus: hardware,
    });
    expect(mergeEvents([kept], [incoming])).toEqual([
      { ...kept, confidence: 78, recommendations: ["a", "b"], hardwareStatus: hardware },
    ]);
  });

  it("gives an empty process list the incoming one, never an empty one", () => {
    const procs = [likely("a.exe", 1, 1)];
    const [filled] = mergeEvents(
      [event("cpu_spike", T0)],
      [event("cpu_spike", T0, { likelyProcesses: procs })],
    );
    expect(filled?.likelyProcesses).toEqual(procs);
    const full = event("cpu_spike", T0, { likelyProcesses: procs });
    expect(mergeEvents([full], [event("cpu_spike", T0)])[0]).toBe(full);
  });

  it("matches incoming events against ones added earlier in the same call", () => {
    const merged = mergeEvents([], [event("cpu_spike", T0), event("cpu_spike", T0 + MINUTE)]);
    expect(merged.map((e) => e.timestamp)).toEqual([T0]);
  });

  it("sorts by time, keeping the order of equal times, and leaves its inputs alone", () => {
    const existing = [event("disk_spike", T0 + 10 * MINUTE)];
    const incoming = [event("cpu_spike", T0), event("ram_pressure", T0)];
    const merged = mergeEvents(existing, incoming);
    expect(merged.map((e) => e.type)).toEqual(["cpu_spike", "ram_pressure", "disk_spike"]);
    expect(existing.map((e) => e.type)).toEqual(["disk_spike"]);
  });
});
