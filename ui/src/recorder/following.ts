// Each new store is nearly always the last one less a few of its oldest snapshots and plus a
// new one. Whatever is kept per store (stored parts, chart columns) follows it by that change
// instead of being rebuilt from the whole store.

// Per list, the one last made from it and how many of its first items that one lost: comparing a
// store with the last one item by item costs a pass over both. Kept from the older list to the
// newer, so that a list keeps no list before it alive.
const madeFrom = new WeakMap<readonly unknown[], { list: readonly unknown[]; dropped: number }>();

/** Notes that `list` is `previous` less its first `dropped` items, followed by new ones. */
export function knowFollows<T>(list: readonly T[], previous: readonly T[], dropped: number): void {
  madeFrom.set(previous, { list, dropped });
}

/**
 * How many of `previous`'s first items `list` has lost, when `list` is the rest of `previous`
 * followed by new items; null when it is not.
 */
export function droppedFrom<T>(previous: readonly T[], list: readonly T[]): number | null {
  if (list === previous) return 0;
  const known = madeFrom.get(previous);
  if (known?.list === list) return known.dropped;
  const first = list[0];
  const at = first === undefined ? -1 : previous.indexOf(first);
  const dropped = at < 0 ? previous.length : at;
  const kept = previous.length - dropped;
  if (list.length < kept) return null;
  for (let i = 0; i < kept; i++) if (list[i] !== previous[dropped + i]) return null;
  return dropped;
}
