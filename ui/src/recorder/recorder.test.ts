import { describe, expect, it, vi } from "vitest";
import { demoHardwareStatus, demoSystemInfo } from "../client/demo";
import type { LiveMetrics, ProcessEntry, SystemInfo } from "../client/types";
import { MemoryStorage } from "../testing/memoryStorage";
import { MINUTE, T0, processEntry, snap } from "../testing/timeline";
import { createTimelineRecorder, type EnrichmentSource } from "./recorder";
import { TIMELINE_KEY } from "./timeline";
import {
  PARTS_PER_STEP,
  PART_SIZE,
  localTimelineStorage,
  type TimelineStorage,
} from "./timelineStorage";

const QUIET: LiveMetrics = {
  cpu: 3,
  ram: { usedMb: 4096, totalMb: 16384 },
  disk: { readMbps: 0.2, writeMbps: 0.1, activePct: 1 },
  network: { downMbps: 0.1, upMbps: 0 },
  gpu: null,
  status: "healthy",
};
const BUSY: LiveMetrics = { ...QUIET, cpu: 96 };
const PROCESSES = [
  processEntry(6001, "MsMpEng.exe", 40, 300),
  processEntry(7, "chrome.exe", 9, 900),
];

/** A backend whose answers the test hands out one by one, in any order. */
function heldBackend() {
  const processes: ((list: ProcessEntry[] | Error) => void)[] = [];
  const infos: ((info: SystemInfo | Error) => void)[] = [];
  const held = <T>(queue: ((answer: T | Error) => void)[]) =>
    new Promise<T>((resolve, reject) => {
      queue.push((answer) => {
        if (answer instanceof Error) reject(answer);
        else resolve(answer);
      });
    });
  const source: EnrichmentSource = {
    fetchProcesses: vi.fn(() => held(processes)),
    fetchSystemInfo: vi.fn(() => held(infos)),
  };
  return { source, processes, infos };
}

function answering(list: ProcessEntry[] = PROCESSES): EnrichmentSource {
  return {
    fetchProcesses: () => Promise.resolve(list),
    fetchSystemInfo: () => Promise.resolve(demoSystemInfo(0, T0)),
  };
}

/** A recorder with its stored timeline loaded, as the page has it after its first figure. */
function started(source: EnrichmentSource, storage: TimelineStorage) {
  const recorder = createTimelineRecorder(source, storage);
  void recorder.load();
  return recorder;
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("the timeline recorder", () => {
  it("stores every sample and finds the snapshots and events again after a reload", async () => {
    const storage = new MemoryStorage();
    const first = started(answering(), localTimelineStorage(storage));
    first.record(QUIET, null, T0);
    first.record(BUSY, null, T0 + 2000);
    await settle();
    const saved = first.state();
    expect(saved.events.map((e) => e.type)).toEqual(["cpu_spike", "defender_scan"]);
    expect(saved.events.every((e) => e.likelyProcesses.length > 0 && e.hardwareStatus)).toBe(true);

    const second = started(answering(), localTimelineStorage(storage));
    expect(second.state().snapshots).toEqual(saved.snapshots);
    expect(second.state().events).toEqual(saved.events);
    expect(second.state().insights).toEqual(saved.insights);
  });

  it("records a repeated millisecond once", () => {
    const recorder = started(answering(), localTimelineStorage(new MemoryStorage()));
    recorder.record(QUIET, null, T0);
    recorder.record(BUSY, null, T0);
    expect(recorder.state().snapshots).toHaveLength(1);
  });

  it("loses neither the newer sample nor the enrichment that answers after it", async () => {
    const backend = heldBackend();
    const storage = new MemoryStorage();
    const recorder = started(backend.source, localTimelineStorage(storage));
    recorder.record(BUSY, null, T0);
    recorder.record(
      { ...QUIET, disk: { readMbps: 90, writeMbps: 0, activePct: 90 } },
      null,
      T0 + 2000,
    );
    recorder.record(QUIET, null, T0 + 4000);
    expect(backend.processes).toHaveLength(2);

    // The second sample's enrichment answers first, then the first one's.
    backend.infos[1]?.(new Error("no system information"));
    backend.processes[1]?.([processEntry(5, "steam.exe", 2, 100)]);
    await settle();
    backend.infos[0]?.(demoSystemInfo(0, T0));
    backend.processes[0]?.(PROCESSES);
    await settle();

    const { snapshots, events } = recorder.state();
    expect(snapshots.map((s) => s.timestamp)).toEqual([T0, T0 + 2000, T0 + 4000]);
    expect(
      events.map((e) => [e.type, e.likelyProcesses[0]?.name, e.hardwareStatus !== undefined]),
    ).toEqual([
      ["cpu_spike", "MsMpEng.exe", true],
      ["defender_scan", "MsMpEng.exe", true],
      ["disk_spike", "steam.exe", false],
    ]);
    expect(events[2]?.probableCause).toBeUndefined();
    const reloaded = started(answering(), localTimelineStorage(storage));
    expect(reloaded.state().events).toEqual(events);
  });

  it("drops an enrichment whose process list fails, silently", async () => {
    const backend = heldBackend();
    const recorder = started(backend.source, localTimelineStorage(new MemoryStorage()));
    recorder.record(BUSY, null, T0);
    backend.processes[0]?.(new Error("refused"));
    backend.infos[0]?.(demoSystemInfo(0, T0));
    await settle();
    expect(recorder.state().events.map((e) => e.likelyProcesses)).toEqual([[]]);
  });

  it("back-fills loaded events without processes, one request at a time", async () => {
    const storage = new MemoryStorage();
    const seed = started(
      {
        fetchProcesses: () => Promise.reject(new Error("down")),
        fetchSystemInfo: () => Promise.reject(new Error("down")),
      },
      localTimelineStorage(storage),
    );
    seed.record(BUSY, null, T0);
    await settle();
    expect(seed.state().events[0]?.likelyProcesses).toEqual([]);

    const backend = heldBackend();
    const recorder = started(backend.source, localTimelineStorage(storage));
    expect(backend.source.fetchProcesses).toHaveBeenCalledTimes(1);
    recorder.record(QUIET, null, T0 + 2000);
    recorder.record({ ...QUIET, network: { downMbps: 80, upMbps: 0 } }, null, T0 + 4000);
    // The new event starts its enrichment; the back-fill in flight is not asked again.
    expect(backend.source.fetchProcesses).toHaveBeenCalledTimes(2);
    backend.processes[0]?.(PROCESSES);
    await settle();
    const [spike, download] = recorder.state().events;
    expect(spike?.likelyProcesses.map((p) => p.name)).toEqual(["MsMpEng.exe", "chrome.exe"]);
    expect(download?.likelyProcesses.map((p) => p.name)).toEqual(["MsMpEng.exe", "chrome.exe"]);
    expect(download?.hardwareStatus).toBeUndefined();
    backend.processes[1]?.([processEntry(1, "late.exe", 1, 1)]);
    backend.infos[0]?.(demoSystemInfo(0, T0));
    await settle();
    const late = recorder.state().events[1];
    expect(late?.likelyProcesses.map((p) => p.name)).toEqual(["MsMpEng.exe", "chrome.exe"]);
    expect(late?.hardwareStatus).toEqual(demoHardwareStatus());
  });

  it("publishes every change with fresh insights", () => {
    const recorder = started(answering(), localTimelineStorage(new MemoryStorage()));
    const seen: number[] = [];
    const stop = recorder.subscribe((state) => seen.push(state.snapshots.length));
    recorder.record(QUIET, null, T0);
    stop();
    recorder.record(QUIET, null, T0 + 1000);
    expect(seen).toEqual([1]);
    expect(recorder.state().insights[0]?.id).toBe("no_significant_issues");
  });

  it("gives one quiet stretch one idle event, and a new stretch another", () => {
    const recorder = started(answering(), localTimelineStorage(new MemoryStorage()));
    // One sample a minute, as a hidden window's throttled timers deliver them.
    const minutes = (from: number, to: number, metrics: LiveMetrics) => {
      for (let m = from; m < to; m++) recorder.record(metrics, null, T0 + m * MINUTE);
    };
    minutes(0, 120, QUIET);
    expect(recorder.state().events.map((e) => e.type)).toEqual(["long_idle"]);
    minutes(120, 121, { ...QUIET, cpu: 30 });
    minutes(121, 200, QUIET);
    expect(recorder.state().events.map((e) => [e.type, (e.timestamp - T0) / MINUTE])).toEqual([
      ["long_idle", 11],
      ["long_idle", 145],
    ]);
  });
});

describe("the stored timeline's late load", () => {
  it("keeps the samples recorded before the load after the stored ones, and writes nothing until then", async () => {
    const storage = new MemoryStorage();
    const yesterday = started(answering(), localTimelineStorage(storage));
    yesterday.record(QUIET, null, T0);
    yesterday.record(BUSY, null, T0 + 2000);
    await settle();
    const before = storage.keys().map((k) => [k, storage.getItem(k)]);

    const recorder = createTimelineRecorder(answering(), localTimelineStorage(storage));
    const seen: number[] = [];
    recorder.subscribe((state) => seen.push(state.snapshots.length));
    recorder.record(QUIET, null, T0 + MINUTE);
    recorder.record(QUIET, null, T0 + MINUTE + 2000);
    expect(recorder.state().snapshots).toEqual([]);
    expect(storage.keys().map((k) => [k, storage.getItem(k)])).toEqual(before);

    await recorder.load();
    await recorder.load();
    await settle();
    const times = [T0, T0 + 2000, T0 + MINUTE, T0 + MINUTE + 2000];
    expect(recorder.state().snapshots.map((s) => s.timestamp)).toEqual(times);
    expect(recorder.state().events.map((e) => e.type)).toEqual(["cpu_spike", "defender_scan"]);
    expect(seen.at(-1)).toBe(4);
    const reloaded = localTimelineStorage(storage).load();
    expect(reloaded.snapshots.map((s) => s.timestamp)).toEqual(times);
  });

  it("publishes the stored timeline when no sample waited", () => {
    const storage = new MemoryStorage();
    started(answering(), localTimelineStorage(storage)).record(QUIET, null, T0);
    const recorder = createTimelineRecorder(answering(), localTimelineStorage(storage));
    const seen: number[] = [];
    recorder.subscribe((state) => seen.push(state.snapshots.length));
    void recorder.load();
    expect(seen).toEqual([1]);
    expect(recorder.state().insights).not.toEqual([]);
  });

  it("reads a large store between other tasks and keeps a sample that came meanwhile after it", async () => {
    const storage = new MemoryStorage();
    const count = PARTS_PER_STEP * PART_SIZE + 1;
    const snapshots = Array.from({ length: count }, (_, i) => snap(T0 + i * 1000));
    localTimelineStorage(storage).save({ snapshots, events: [] });
    const before = storage.keys().map((k) => [k, storage.getItem(k)]);

    const recorder = createTimelineRecorder(answering(), localTimelineStorage(storage));
    const loaded = recorder.load();
    expect(recorder.state().snapshots).toEqual([]);
    const late = T0 + count * 1000;
    recorder.record(QUIET, null, late);
    expect(storage.keys().map((k) => [k, storage.getItem(k)])).toEqual(before);

    await loaded;
    const times = recorder.state().snapshots.map((s) => s.timestamp);
    expect(times).toHaveLength(count + 1);
    expect(times.slice(-2)).toEqual([late - 1000, late]);
    expect(localTimelineStorage(storage).load().snapshots).toHaveLength(count + 1);
  });

  it("keeps the waiting samples in memory when the load fails, and the stored timeline as it was", () => {
    const text = '{"v":1,"s":[[1,2,3,4,5,6,7,0]],"e":[]}';
    const storage = new MemoryStorage({ refuseReads: true });
    storage.seed(TIMELINE_KEY, text);
    const recorder = createTimelineRecorder(answering(), localTimelineStorage(storage));
    recorder.record(QUIET, null, T0);
    void recorder.load();
    storage.options.refuseReads = false;
    recorder.record(QUIET, null, T0 + 2000);
    expect(recorder.state().snapshots.map((s) => s.timestamp)).toEqual([T0, T0 + 2000]);
    expect(storage.keys()).toEqual([TIMELINE_KEY]);
    expect(storage.getItem(TIMELINE_KEY)).toBe(text);
  });
});

describe("the recorder's storage", () => {
  it("runs in memory when local storage refuses", () => {
    const storage = new MemoryStorage({ refuseWrites: true });
    const recorder = started(answering(), localTimelineStorage(storage));
    recorder.record(BUSY, null, T0);
    expect(recorder.state().snapshots).toHaveLength(1);
    expect(storage.keys()).toEqual([]);
  });

  it("starts afresh over stored garbage and then replaces it", () => {
    const storage = new MemoryStorage();
    storage.seed(TIMELINE_KEY, "{not json");
    const recorder = started(answering(), localTimelineStorage(storage));
    expect(recorder.state().snapshots).toEqual([]);
    recorder.record(QUIET, null, T0);
    expect(storage.getItem(TIMELINE_KEY)).toBe('{"v":1,"s":[],"e":[]}');
    expect(localTimelineStorage(storage).load().snapshots).toHaveLength(1);
  });

  it("never writes over a timeline it could not read", () => {
    const stored = '{"v":1,"s":[[1,2,3,4,5,6,7,0]],"e":[]}';
    const storage = new MemoryStorage({ refuseReads: true });
    storage.seed(TIMELINE_KEY, stored);
    const recorder = started(answering(), localTimelineStorage(storage));
    // Storage that answers again after a failed load still keeps the stored timeline.
    storage.options.refuseReads = false;
    recorder.record(QUIET, null, T0);
    expect(recorder.state().snapshots).toHaveLength(1);
    expect(storage.getItem(TIMELINE_KEY)).toBe(stored);
  });
});
