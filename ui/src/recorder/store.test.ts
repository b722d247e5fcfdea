import { setFlagsFromString } from "node:v8";
import { runInNewContext } from "node:vm";
import { describe, expect, it } from "vitest";
import { T0, event, snap } from "../testing/timeline";
import { droppedFrom } from "./following";
import { appendSnapshot } from "./store";
import { encodeTimeline, estimateStoredSize, eventText, snapshotText } from "./storedForm";
import { EMPTY_STORE, type TimelineSnapshot, type TimelineStore } from "./timeline";
import { inTimeOrder } from "./timeOrder";

const DAY = 86_400_000;
const BUDGET = 4_200_000;

// Pruning as the rule states it: one snapshot at a time, measuring the whole text each time.
function oneAtATime(store: TimelineStore, s: TimelineSnapshot, budget: number): TimelineStore {
  const cutoff = s.timestamp - DAY;
  let snapshots = [...store.snapshots, s].filter((x) => x.timestamp >= cutoff);
  let events = store.events.filter((e) => e.timestamp >= cutoff);
  while (snapshots.length > 0 && 2 * encodeTimeline({ snapshots, events }).length > budget) {
    snapshots = snapshots.slice(1);
    const line = snapshots[0]?.timestamp ?? s.timestamp;
    events = events.filter((e) => e.timestamp >= line);
  }
  return { snapshots, events };
}

// A store of one snapshot a second, with an event every 100 snapshots, as long as it stays
// within the budget.
function fullStore(): TimelineStore {
  const snapshots: TimelineSnapshot[] = [];
  const events = [];
  let chars = encodeTimeline({ snapshots: [], events: [] }).length;
  for (let i = 0; ; i++) {
    const s = snap(T0 + i * 1000, { cpu: (i % 1000) / 10, ramUsedMb: 6000 + (i % 97) });
    const e = i % 100 === 50 ? event("disk_spike", s.timestamp) : null;
    const grows = snapshotText(s).length + 1 + (e ? eventText(e).length + 1 : 0);
    if (2 * (chars + grows) > BUDGET) break;
    chars += grows;
    snapshots.push(s);
    if (e) events.push(e);
  }
  return { snapshots, events };
}

describe("appendSnapshot", () => {
  it("drops snapshots and events older than 24 hours before the new snapshot", () => {
    const now = T0 + DAY;
    const store: TimelineStore = {
      snapshots: [snap(T0 - 1), snap(T0), snap(T0 + 1000)],
      events: [event("cpu_spike", T0 - 1), event("disk_spike", T0)],
    };
    const next = appendSnapshot(store, snap(now));
    expect(next.snapshots.map((s) => s.timestamp)).toEqual([T0, T0 + 1000, now]);
    expect(next.events.map((e) => e.type)).toEqual(["disk_spike"]);
  });

  it("keeps the same event list when no event went", () => {
    const store: TimelineStore = { snapshots: [snap(T0)], events: [event("cpu_spike", T0)] };
    expect(appendSnapshot(store, snap(T0 + 1000)).events).toBe(store.events);
  });

  // Sizes a full store several times: seconds on a loaded machine.
  it("at the full budget keeps the longest newest part that fits", () => {
    const store = fullStore();
    expect(estimateStoredSize(store)).toBeLessThanOrEqual(BUDGET);
    const last = store.snapshots[store.snapshots.length - 1]?.timestamp ?? T0;
    // A bulky event makes the next append shed a few hundred snapshots and some events.
    const bulky = event("health_drop", last, { title: "x".repeat(12_000) });
    const grown = { snapshots: store.snapshots, events: [...store.events, bulky] };
    const next = appendSnapshot(grown, snap(last + 1000));

    expect(estimateStoredSize(next)).toBeLessThanOrEqual(BUDGET);
    const kept = next.snapshots.length;
    expect(store.snapshots.length + 1 - kept).toBeGreaterThan(200);
    const oldest = next.snapshots[0]?.timestamp ?? 0;
    expect(next.events.every((e) => e.timestamp >= oldest)).toBe(true);
    expect(next.events.length).toBeLessThan(grown.events.length);
    // One snapshot more, with the events it would keep, would not have fitted.
    const oneMore = store.snapshots[store.snapshots.length - kept] ?? snap(0);
    const before = {
      snapshots: [oneMore, ...next.snapshots],
      events: grown.events.filter((e) => e.timestamp >= oneMore.timestamp),
    };
    expect(estimateStoredSize(before)).toBeGreaterThan(BUDGET);
  }, 30_000);

  it.each([
    ["a few snapshots", 700],
    ["all but the new one", 330],
    ["the new one too", 100],
  ])("over a small budget drops %s the way one at a time does", (_, budget) => {
    const store: TimelineStore = {
      snapshots: [0, 1, 2, 3, 4, 5].map((i) => snap(T0 + i * 1000, { cpu: i })),
      events: [
        event("a", T0 + 500),
        event("b", T0 + 2000),
        event("c", T0 + 4500),
        event("d", T0 + 6000),
      ],
    };
    const s = snap(T0 + 6000);
    const next = appendSnapshot(store, s, budget);
    expect(next).toEqual(oneAtATime(store, s, budget));
    expect(next.snapshots.length).toBeLessThan(store.snapshots.length);
  });

  // Each append prunes from what the one before kept; the last ones come a day later.
  it.each([
    ["in time order", [0, 1000, 2000, 3000, 4000, 5000, 6000, DAY + 2500, DAY + 3000]],
    ["with the clock set back", [0, 1000, 3000, 2000, 4000, 500, 6000, DAY + 2500, DAY + 3000]],
  ])("carries the store's size, order and descent from one append to the next, %s", (_, times) => {
    let store: TimelineStore = { snapshots: [], events: [event("a", T0 + 1500)] };
    for (const [i, t] of times.entries()) {
      const s = snap(T0 + t, { cpu: i * 11.1 });
      const next = appendSnapshot(store, s, 560);
      expect(next).toEqual(oneAtATime(store, s, 560));
      expect(estimateStoredSize(next)).toBe(2 * encodeTimeline(next).length);
      // What the append noted about its list is what a fresh look at a copy finds.
      const copy = [...next.snapshots];
      expect(inTimeOrder(next.snapshots)).toBe(inTimeOrder(copy));
      expect(droppedFrom(store.snapshots, next.snapshots)).toBe(droppedFrom(store.snapshots, copy));
      store = next;
    }
  });

  it("leaves no earlier store alive behind the newest", async () => {
    setFlagsFromString("--expose-gc");
    const collect = runInNewContext("gc") as () => void;
    // The first store is the empty one, which lives as long as the page.
    let store = appendSnapshot(EMPTY_STORE, snap(T0));
    const older = new WeakRef(store.snapshots);
    for (let i = 1; i < 5; i++) store = appendSnapshot(store, snap(T0 + i * 1000));
    // A weakly held list stays until the task that made the reference ends.
    await new Promise((done) => setTimeout(done, 0));
    collect();
    expect(older.deref()).toBeUndefined();
    expect(store.snapshots).toHaveLength(5);
  });

  it("keeps events of the new snapshot's time when even it has to go", () => {
    const huge = event("cpu_spike", T0 + 5000, { title: "x".repeat(BUDGET / 2) });
    const store: TimelineStore = {
      snapshots: [snap(T0), snap(T0 + 1000)],
      events: [event("disk_spike", T0 + 1000), huge],
    };
    expect(appendSnapshot(store, snap(T0 + 5000))).toEqual({ snapshots: [], events: [huge] });
  });

  it("prunes a loaded store that is out of order as the rule does", () => {
    const store: TimelineStore = {
      snapshots: [snap(T0 + 3000), snap(T0), snap(T0 + 2000)],
      events: [event("a", T0 + 2500, { title: "y".repeat(BUDGET / 2 - 200) }), event("b", T0)],
    };
    const s = snap(T0 + 4000);
    expect(appendSnapshot(store, s)).toEqual(oneAtATime(store, s, BUDGET));
  });
});
