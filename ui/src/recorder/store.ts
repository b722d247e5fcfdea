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
  const all = [...store.snapshots, snapshot];
  const snapshots = all.filter((s) => s.timestamp >= cutoff);
  let snapshotTotal = snapshotChars(store.snapshots) + snapshotText(snapshot).length;
  if (snapshots.length < all.length) {
    for (const s of all) if (s.timestamp < cutoff) snapshotTotal -= snapshotText(s).length;
  }
  const young = store.events.filter((e) => e.timestamp >= cutoff);
  // The same list when nothing went, so that a caller can tell the events did not change.
  const aged = young.length === store.events.length ? store.events : young;

  // Events by age, so that raising the "older than" line drops a prefix of this list.
  const byAge = aged
    .map((event) => ({ event, chars: eventText(event).length }))
    .sort((a, b) => a.event.timestamp - b.event.timestamp);
  let eventTotal = byAge.reduce((sum, e) => sum + e.chars, 0);

  let first = 0;
  let dropped = 0;
  const size = () =>
    2 * storedLength(snapshotTotal, snapshots.length - first, eventTotal, byAge.length - dropped);
  while (first < snapshots.length && size() > budget) {
    snapshotTotal -= snapshotText(snapshots[first] ?? snapshot).length;
    first += 1;
    const line = snapshots[first]?.timestamp ?? snapshot.timestamp;
    for (let next = byAge[dropped]; next && next.event.timestamp < line; next = byAge[dropped]) {
      eventTotal -= next.chars;
      dropped += 1;
    }
  }

  const gone = new Set<TimelineEvent>(byAge.slice(0, dropped).map((e) => e.event));
  const kept = first === 0 ? snapshots : snapshots.slice(first);
  knowSnapshotChars(kept, snapshotTotal);
  return {
    snapshots: kept,
    events: dropped === 0 ? aged : aged.filter((e) => !gone.has(e)),
  };
}
