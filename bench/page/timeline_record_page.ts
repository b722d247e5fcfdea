// Runs inside Chromium for timeline_record.mjs: fills the stored timeline to its size budget,
// then records samples through the real recorder and times each one.

import { createDemo, demoHardwareStatus } from "../../ui/src/client/demo";
import type { LiveMetrics } from "../../ui/src/client/types";
import { pickLikelyProcesses } from "../../ui/src/recorder/enrich";
import { buildInsights } from "../../ui/src/recorder/insights";
import {
  createTimelineRecorder,
  type TimelineRecorder,
} from "../../ui/src/recorder/recorder";
import { appendSnapshot } from "../../ui/src/recorder/store";
import {
  encodeTimeline,
  estimateStoredSize,
} from "../../ui/src/recorder/storedForm";
import type {
  TimelineEvent,
  TimelineSnapshot,
  TimelineStore,
} from "../../ui/src/recorder/timeline";
import { TIMELINE_KEY } from "../../ui/src/recorder/timeline";
import { localTimelineStorage } from "../../ui/src/recorder/timelineStorage";

const STEP_MS = 1000;
const demo = createDemo(Math.random, Date.now(), Date.now);

function sample(i: number): LiveMetrics {
  const wave = (period: number, low: number, high: number) =>
    low + ((Math.sin(i / period) + 1) / 2) * (high - low);
  return {
    cpu: wave(7, 2, 97),
    ram: { usedMb: wave(31, 5000, 15500), totalMb: 16384 },
    disk: {
      readMbps: wave(5, 0, 140),
      writeMbps: wave(11, 0, 30),
      activePct: wave(5, 0, 100),
    },
    network: { downMbps: wave(13, 0, 90), upMbps: wave(3, 0, 8) },
    gpu: null,
    status: i % 3 === 0 ? "pressure" : "healthy",
  };
}

function snapshot(i: number, t: number): TimelineSnapshot {
  const m = sample(i);
  const round = (v: number) => Math.round(v * 10) / 10;
  return {
    timestamp: t,
    cpu: round(m.cpu),
    ramPct: round((m.ram.usedMb / m.ram.totalMb) * 100),
    ramUsedMb: Math.round(m.ram.usedMb),
    diskThroughputMbps: round(m.disk.readMbps + m.disk.writeMbps),
    networkThroughputMbps: round(m.network.downMbps + m.network.upMbps),
    healthScore: 60 + (i % 40),
    severity: i % 3 === 0 ? "moderate" : "healthy",
  };
}

/** A store at its budget: one snapshot a second and an enriched event every five minutes. */
export function fullStore(end: number) {
  const likely = pickLikelyProcesses(demo.processes());
  const hardwareStatus = demoHardwareStatus();
  const snapshots: TimelineSnapshot[] = [];
  const events: TimelineEvent[] = [];
  const count = 60_000;
  for (let i = 0; i < count; i++) {
    const t = end - (count - i) * STEP_MS;
    snapshots.push(snapshot(i, t));
    if (i % 300 === 0) {
      events.push({
        id: `cpu_spike-${String(t)}`,
        timestamp: t,
        type: "cpu_spike",
        severity: "severe",
        title: "CPU spiked to 96%.",
        explanation: "The processor crossed 90% usage.",
        whyItMatters:
          "When CPU is saturated, games, browsers, and app switching can stutter because foreground work has to wait.",
        likelyProcesses: likely,
        hardwareStatus,
      });
    }
  }
  const last = snapshots.pop();
  if (!last) throw new Error("no snapshots");
  return appendSnapshot({ snapshots, events }, last);
}

function percentile(values: number[], p: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return (
    sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] ?? NaN
  );
}

let start = 0;
let recorder: TimelineRecorder | null = null;
let recorded = 0;

/** Stores a timeline at its budget and starts a recorder over it. */
export async function prepare() {
  localStorage.clear();
  start = Date.now();
  localTimelineStorage().save(fullStore(start));
  const loadStart = performance.now();
  recorder = createTimelineRecorder({
    fetchProcesses: () => Promise.resolve(demo.processes()),
    fetchSystemInfo: () => Promise.resolve(demo.systemInfo()),
  });
  await recorder.load();
  return { loadMs: performance.now() - loadStart };
}

/** Records `samples` samples one second apart; the wall time of each. */
export function record(samples: number): number[] {
  const times: number[] = [];
  for (let k = 0; k < samples; k++) {
    recorded += 1;
    const metrics = sample(60_000 + recorded);
    const t0 = performance.now();
    recorder?.record(metrics, null, start + recorded * STEP_MS);
    times.push(performance.now() - t0);
  }
  return times;
}

/** The parts of one sample's save at the budget, timed apart, and what the store holds. */
export function parts() {
  const now = recorder?.state();
  if (!now) throw new Error("not prepared");
  let current: TimelineStore = now;
  const storage = localTimelineStorage();
  storage.load();
  storage.save(current);
  const times = {
    appendSnapshot: [] as number[],
    save: [] as number[],
    buildInsights: [] as number[],
  };
  for (let k = 0; k < 20; k++) {
    recorded += 1;
    const next = snapshot(recorded, start + recorded * STEP_MS);
    let t0 = performance.now();
    current = appendSnapshot(current, next);
    times.appendSnapshot.push(performance.now() - t0);
    t0 = performance.now();
    storage.save(current);
    times.save.push(performance.now() - t0);
    t0 = performance.now();
    buildInsights(current.snapshots, current.events);
    times.buildInsights.push(performance.now() - t0);
  }
  let storedChars = 0;
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i) ?? "";
    if (key.startsWith(TIMELINE_KEY))
      storedChars += localStorage.getItem(key)?.length ?? 0;
  }
  return {
    snapshots: current.snapshots.length,
    events: current.events.length,
    storedChars,
    encodedChars: encodeTimeline(current).length,
    estimate: estimateStoredSize(current),
    medianMs: {
      appendSnapshot: percentile(times.appendSnapshot, 0.5),
      save: percentile(times.save, 0.5),
      buildInsights: percentile(times.buildInsights, 0.5),
    },
  };
}
