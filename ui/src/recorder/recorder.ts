// The timeline recorder: turns each metrics sample into a snapshot and events, keeps the store
// saved, publishes it with its insights, and completes new events with the processes and the
// hardware state of their moment. Every asynchronous answer is applied to the store as it is
// when the answer arrives, so nothing recorded meanwhile is lost.
//
// The stored timeline is read only when `load` is called, so that a large store does not hold
// up the page's first drawing, and a few parts at a time, between other tasks, so that it does
// not hold up what comes after. Samples recorded before it ends wait and follow the stored
// ones, and nothing is saved until then: a save before the load would write over the stored
// history.

import type { AnalysisResult, LiveMetrics, ProcessEntry, SystemInfo } from "../client/types";
import { RECENT_WINDOW, detectEvents, idleAlreadyReported } from "./detect";
import { deriveProcessEvents, fillLikelyProcesses, pickLikelyProcesses } from "./enrich";
import { buildInsights } from "./insights";
import { mergeEvents } from "./merge";
import { buildSnapshot } from "./snapshot";
import { appendSnapshot } from "./store";
import {
  EMPTY_STORE,
  type TimelineEvent,
  type TimelineInsight,
  type TimelineSnapshot,
  type TimelineStore,
} from "./timeline";
import { localTimelineStorage, type TimelineStorage } from "./timelineStorage";

/** What the recorder publishes. */
export interface TimelineState {
  readonly snapshots: readonly TimelineSnapshot[];
  readonly events: readonly TimelineEvent[];
  readonly insights: readonly TimelineInsight[];
}

/** The backend reads the enrichment makes. */
export interface EnrichmentSource {
  fetchProcesses: () => Promise<ProcessEntry[]>;
  fetchSystemInfo: () => Promise<SystemInfo>;
}

export interface TimelineRecorder {
  /** The store and its insights as they are now: empty until the load. */
  state: () => TimelineState;
  /**
   * Reads the stored timeline and records the samples that waited for it; once only. A store
   * read in one step is in place when this returns; a larger one when the promise settles.
   */
  load: () => Promise<void>;
  /** Records one metrics sample, scored by the newest analysis. */
  record: (metrics: LiveMetrics, analysis?: AnalysisResult | null, now?: number) => void;
  /** Calls `listener` after every change; returns the function that stops it. */
  subscribe: (listener: (state: TimelineState) => void) => () => void;
}

const nextTask = () =>
  new Promise<void>((resolve) => {
    setTimeout(resolve, 0);
  });

export function createTimelineRecorder(
  source: EnrichmentSource,
  storage: TimelineStorage = localTimelineStorage(),
): TimelineRecorder {
  let store: TimelineStore = EMPTY_STORE;
  let state: TimelineState = { ...store, insights: buildInsights(store.snapshots, store.events) };
  let loaded = false;
  let loading: Promise<void> | null = null;
  const waiting: Parameters<TimelineRecorder["record"]>[] = [];
  let lastBuilt: number | undefined;
  let backfilling = false;
  // Events whose own enrichment is asking for the process list; the back-fill leaves them to it.
  const enriching = new Set<string>();
  const listeners = new Set<(state: TimelineState) => void>();

  function publish(): void {
    state = { ...store, insights: buildInsights(store.snapshots, store.events) };
    for (const listener of listeners) listener(state);
  }

  function commit(next: TimelineStore): void {
    const eventsChanged = next.events !== store.events;
    store = next;
    storage.save(store);
    publish();
    if (eventsChanged) backfill();
  }

  function withEvents(incoming: readonly TimelineEvent[]): void {
    commit({ snapshots: store.snapshots, events: mergeEvents(store.events, incoming) });
  }

  async function enrich(found: readonly TimelineEvent[]): Promise<void> {
    let answers;
    try {
      answers = await Promise.allSettled([source.fetchProcesses(), source.fetchSystemInfo()]);
    } finally {
      for (const e of found) enriching.delete(e.id);
    }
    const [processes, info] = answers;
    if (processes.status === "rejected") return;
    const likely = pickLikelyProcesses(processes.value);
    const hardware = info.status === "fulfilled" ? info.value.hardwareStatus : undefined;
    const enriched = [
      ...fillLikelyProcesses(found, likely),
      ...deriveProcessEvents(found, likely),
    ].map((e) => (e.hardwareStatus || !hardware ? e : { ...e, hardwareStatus: hardware }));
    withEvents(fillLikelyProcesses(enriched, likely));
  }

  function backfill(): void {
    const waiting = store.events.some(
      (e) => e.likelyProcesses.length === 0 && !enriching.has(e.id),
    );
    if (backfilling || !waiting) return;
    backfilling = true;
    source
      .fetchProcesses()
      .then((processes) => {
        backfilling = false;
        const likely = pickLikelyProcesses(processes);
        if (likely.length > 0) {
          commit({ snapshots: store.snapshots, events: fillLikelyProcesses(store.events, likely) });
        }
      })
      .catch(() => {
        backfilling = false;
      });
  }

  function record(metrics: LiveMetrics, analysis?: AnalysisResult | null, now = Date.now()) {
    if (!loaded) {
      waiting.push([metrics, analysis, now]);
      return;
    }
    const snapshot = buildSnapshot(metrics, analysis, now);
    if (snapshot.timestamp === lastBuilt) return;
    lastBuilt = snapshot.timestamp;
    const recent = [...store.snapshots.slice(-RECENT_WINDOW), snapshot];
    const found = detectEvents(store.snapshots.at(-1), snapshot, recent).filter(
      (e) => e.type !== "long_idle" || !idleAlreadyReported(store, snapshot),
    );
    for (const e of found) enriching.add(e.id);
    const events = found.length > 0 ? mergeEvents(store.events, found) : store.events;
    commit(appendSnapshot({ snapshots: store.snapshots, events }, snapshot));
    if (found.length > 0) enrich(found).catch(() => undefined);
  }

  function finishLoad(stored: TimelineStore): void {
    loaded = true;
    store = stored;
    if (waiting.length === 0) publish();
    for (const sample of waiting.splice(0)) record(...sample);
    backfill();
  }

  function load(): Promise<void> {
    if (loading) return loading;
    const steps = storage.loadInSteps();
    let step = steps.next();
    if (step.done) {
      finishLoad(step.value);
      loading = Promise.resolve();
      return loading;
    }
    loading = (async () => {
      while (!step.done) {
        await nextTask();
        step = steps.next();
      }
      finishLoad(step.value);
    })();
    return loading;
  }

  return {
    state: () => state,
    load,
    record,
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
  };
}
