import {
  eventText,
  knowSnapshotChars,
  snapshotChars,
  snapshotText,
  storedLength,
} from "./storedForm";
import { knowFollows } from "./following";
import { firstSnapshotSince, inTimeOrder, knowInTimeOrder } from "./timeOrder";
import {
  RETENTION_MS,
  STORED_SIZE_BUDGET,
  type TimelineEvent,
  type TimelineSnapshot,
  type TimelineStore,
} from "./timeline";

// `young` from index `from` on, followed by `snapshot` unless `from` is past it, in one array of
// its final length: the store is copied every sample, and a copy that grows on the push makes a
// second one, half as large again.
function keptFrom(
  young: readonly TimelineSnapshot[],
  from: number,
  snapshot: TimelineSnapshot,
): TimelineSnapshot[] {
  if (from > young.length) return [];
  if (from === 0) return young.concat(snapshot);
  const kept = young.slice(from - 1);
  kept.copyWithin(0, 1);
  kept[kept.length - 1] = snapshot;
  return kept;
}

/**
 * `store` with `snapshot` appended, pruned to the 24 hours before it and to the size budget.
 * Over the budget the oldest snapshot goes, one at a time, with every event older than the
 * oldest snapshot left. The size is kept as a running sum of the records' stored lengths, carried
 * from one store to the next, so the prune encodes nothing; in a time-ordered store it reads only
 * the snapshots it drops, and the store is copied once.
 */
export function appendSnapshot(
  store: TimelineStore,
  snapshot: TimelineSnapshot,
  budget: number = STORED_SIZE_BUDGET,
): TimelineStore {
  const cutoff = snapshot.timestamp - RETENTION_MS;
  const stored = store.snapshots;
  const ordered = inTimeOrder(stored);
  let snapshotTotal = snapshotChars(stored) + snapshotText(snapshot).length;
  // The young stored snapshots are `young` from index `skip` on; the new one, always young,
  // follows them. In a time-ordered store the old ones are a head, found by a binary search and
  // skipped without a copy; otherwise they are filtered out.
  let young = stored;
  let skip = 0;
  if (ordered) {
    skip = firstSnapshotSince(stored, cutoff);
    for (let i = 0; i < skip; i++)
      snapshotTotal -= snapshotText(stored[i] as TimelineSnapshot).length;
  } else {
    let aged = 0;
    for (let i = 0; i < stored.length; i++) {
      const s = stored[i] as TimelineSnapshot;
      if (s.timestamp < cutoff) {
        aged += 1;
        snapshotTotal -= snapshotText(s).length;
      }
    }
    if (aged > 0) young = stored.filter((s) => s.timestamp >= cutoff);
  }
  const count = young.length - skip + 1;
  const at = (i: number) => (skip + i < young.length ? young[skip + i] : snapshot) ?? snapshot;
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
  const kept = keptFrom(young, skip + first, snapshot);
  knowSnapshotChars(kept, snapshotTotal);
  if (young === stored) knowFollows(kept, stored, Math.min(skip + first, stored.length));
  const last = kept.length > 1 ? (kept[kept.length - 2] as TimelineSnapshot).timestamp : -Infinity;
  if (ordered && snapshot.timestamp >= last) knowInTimeOrder(kept);
  return {
    snapshots: kept,
    events: dropped === 0 ? events : events.filter((e) => !gone.has(e)),
  };
}
