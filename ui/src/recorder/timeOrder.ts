// Whether a snapshot list's times never go back, known per list. A clock set back can break
// the order; while it holds, the snapshots since a time are a tail found by a binary search
// instead of a pass over the whole store.

import type { TimelineSnapshot } from "./timeline";

const orderOf = new WeakMap<readonly TimelineSnapshot[], boolean>();

function checkOrder(list: readonly TimelineSnapshot[]): boolean {
  const first = list[0];
  if (first && Number.isNaN(first.timestamp)) return false;
  for (let i = 1; i < list.length; i++) {
    if (!((list[i] as TimelineSnapshot).timestamp >= (list[i - 1] as TimelineSnapshot).timestamp)) {
      return false;
    }
  }
  return true;
}

/** Whether every snapshot of `list` has a time, none before the one ahead of it. */
export function inTimeOrder(list: readonly TimelineSnapshot[]): boolean {
  let ordered = orderOf.get(list);
  if (ordered === undefined) {
    ordered = checkOrder(list);
    orderOf.set(list, ordered);
  }
  return ordered;
}

/** Notes that `list` is in time order, as the caller, who made it from one that was, knows. */
export function knowInTimeOrder(list: readonly TimelineSnapshot[]): void {
  orderOf.set(list, true);
}

/** The first index of the time-ordered `list` whose time is at least `since`. */
export function firstSnapshotSince(list: readonly TimelineSnapshot[], since: number): number {
  let low = 0;
  let high = list.length;
  while (low < high) {
    const mid = (low + high) >>> 1;
    if ((list[mid] as TimelineSnapshot).timestamp < since) low = mid + 1;
    else high = mid;
  }
  return low;
}

/** The snapshots of `list` whose time is at least `since`, in list order. */
export function snapshotsSince(
  list: readonly TimelineSnapshot[],
  since: number,
): readonly TimelineSnapshot[] {
  if (!inTimeOrder(list)) return list.filter((s) => s.timestamp >= since);
  const from = firstSnapshotSince(list, since);
  return from === 0 ? list : list.slice(from);
}
