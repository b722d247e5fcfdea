import {
  eventText,
  knowSnapshotChars,
  snapshotChars,
  snapshotText,
  storedLength,
} from "./storedForm";
import {
  RETENTION_MS,
  STORED_SIZE_BUDGET,
  type TimelineEvent,
  type TimelineSnapshot,
  type TimelineStore,
} from "./timeline";

/**
 * `store` with `snapshot` appended, pruned to the 24 hours before it and to the size budget.
 * Over the budget the oldest snapshot goes, one at a time, with every event older than the
 * oldest snapshot left. The size is kept as a running sum of the records' stored lengths, carried
 * from one store to the next, so the whole prune is one pass over the store and encodes nothing.
 */
export function appendSnapshot(
  store: TimelineStore,
  snapshot: TimelineSnapshot,
  budget: number = STORED_SIZE_BUDGET,
): TimelineStore {
  const cutoff = snapshot.timestamp - RETENTION_MS;
  let snapshotTotal = snapshotChars(store.snapshots) + snapshotText(snapshot).length;
  let aged = 0;
  for (const s of store.snapshots) {
    if (s.timestamp < cutoff) {
      aged += 1;
      snapshotTotal -= snapshotText(s).length;
    }
  }
  // The young stored snapshots; the new one, always young, follows them. Copied only once.
  const young = aged === 0 ? store.snapshots : store.snapshots.filter((s) => s.timestamp >= cutoff);
  const count = young.length + 1;
  const at = (i: number) => (i < young.length ? young[i] : snapshot) ?? snapshot;
  const youngEvents = store.events.filter((e) => e.timestamp >= cutoff);
  // The same list when nothing went, so that a caller can tell the events did not change.
  const events = youngEvents.length === store.events.length ? store.events : youngEvents;

  // Events by age, so that raising the "older than" line drops a prefix of this list.
  const byAge = events
    .map((event) => ({ event, chars: eventText(event).length }))
    .sort((a, b) => a.event.timestamp - b.event.timestamp);
  let eventTotal = byAge.reduce((sum, e) => sum + e.chars, 0);

  let first = 0;
  let dropped = 0;
  const size = () =>
    2 * storedLength(snapshotTotal, count - first, eventTotal, byAge.length - dropped);
  while (first < count && size() > budget) {
    snapshotTotal -= snapshotText(at(first)).length;
    first += 1;
    const line = at(first).timestamp;
    for (let next = byAge[dropped]; next && next.event.timestamp < line; next = byAge[dropped]) {
      eventTotal -= next.chars;
      dropped += 1;
    }
  }

  const gone = new Set<TimelineEvent>(byAge.slice(0, dropped).map((e) => e.event));
  const kept = young.slice(first);
  if (first < count) kept.push(snapshot);
  knowSnapshotChars(kept, snapshotTotal);
  return {
    snapshots: kept,
    events: dropped === 0 ? events : events.filter((e) => !gone.has(e)),
  };
}
