// Each new store is nearly always the last one less a few of its oldest snapshots and plus a
// new one. Whatever is kept per store (stored parts, chart columns) follows it by that change
// instead of being rebuilt from the whole store.

// Lists made from another one, with how many of its first items they lost: comparing a store
// with the last one item by item costs a pass over both. The list made from is held weakly: a
// strong hold would chain every store to the one before it, and all of them would stay alive.
const madeFrom = new WeakMap<
  readonly unknown[],
  { previous: WeakRef<readonly unknown[]>; dropped: number }
>();

/** Notes that `list` is `previous` less its first `dropped` items, followed by new ones. */
export function knowFollows<T>(list: readonly T[], previous: readonly T[], dropped: number): void {
  madeFrom.set(list, { previous: new WeakRef(previous), dropped });
}

/**
 * How many of `previous`'s first items `list` has lost, when `list` is the rest of `previous`
 * followed by new items; null when it is not.
 */
export function droppedFrom<T>(previous: readonly T[], list: readonly T[]): number | null {
  if (list === previous) return 0;
  const known = madeFrom.get(list);
  if (known?.previous.deref() === previous) return known.dropped;
  const first = list[0];
  const at = first === undefined ? -1 : previous.indexOf(first);
  const dropped = at < 0 ? previous.length : at;
  const kept = previous.length - dropped;
  if (list.length < kept) return null;
  for (let i = 0; i < kept; i++) if (list[i] !== previous[dropped + i]) return null;
  return dropped;
}
