// Where the timeline is kept between runs, through the page's one storage helper: a timeline
// that could not be read is never written over.
//
// The whole store is saved after every sample, and near its budget it is two million characters,
// which local storage takes a long time to write. So the timeline key holds the stored form with
// the events and no snapshots, and the snapshots are kept apart in parts of at most PART_SIZE,
// under the timeline key followed by ".s" and the part's number, oldest first. A save writes
// only what changed: the newest part, the oldest part when pruning took snapshots from it, and
// the timeline key when the events changed. A timeline stored whole under the one key, as it
// once was, loads as it stands and is split at the first save; while the timeline key holds
// snapshots of its own, parts beside it are left over from elsewhere and count for nothing.

import { UNREADABLE, loadStored, localStore, saveStored } from "../frame/storage";
import { droppedFrom } from "./following";
import { decodeSnapshots, decodeTimeline, encodeSnapshots, encodeTimeline } from "./storedForm";
import {
  EMPTY_STORE,
  TIMELINE_KEY,
  type TimelineEvent,
  type TimelineSnapshot,
  type TimelineStore,
} from "./timeline";

export interface TimelineStorage {
  /** The stored timeline; the empty store when there is none or it cannot be read. */
  load: () => TimelineStore;
  /**
   * The same load, a few parts at a time: every step of the iterator reads at most
   * PARTS_PER_STEP parts, and its return value is what `load` gives.
   */
  loadInSteps: () => Iterator<void, TimelineStore>;
  /** Stores `store`; false when it was not stored (all of it, this time). */
  save: (store: TimelineStore) => boolean;
}

/** The most snapshots one stored part holds. */
export const PART_SIZE = 200;

/** The most parts one step of a load reads: a few milliseconds' work. */
export const PARTS_PER_STEP = 20;

const PART_PREFIX = `${TIMELINE_KEY}.s`;
const partKey = (n: number) => `${PART_PREFIX}${String(n)}`;

interface Part {
  readonly n: number;
  items: readonly TimelineSnapshot[];
}

// The numbers of the stored parts, in order.
function storedPartNumbers(storage: Storage): number[] {
  const numbers: number[] = [];
  for (let i = 0; i < storage.length; i++) {
    const key = storage.key(i);
    const digits = key?.startsWith(PART_PREFIX) ? key.slice(PART_PREFIX.length) : "";
    if (/^\d{1,15}$/.test(digits)) numbers.push(Number(digits));
  }
  return numbers.sort((a, b) => a - b);
}

/** The timeline in local storage (or in `storage`, for tests). */
export function localTimelineStorage(given?: Storage | null): TimelineStorage {
  const storage = given === undefined ? localStore() : given;
  // A load failed: nothing of the timeline is written in this run.
  let blocked = false;
  // The parts as the storage holds them (or is to hold them), and the snapshots they hold.
  let parts: Part[] = [];
  let held: readonly TimelineSnapshot[] = [];
  let nextPart = 0;
  // What still has to be written: parts, and the events unless they are the ones stored.
  const unwritten = new Set<Part>();
  let storedEvents: readonly TimelineEvent[] | null = null;
  // Keys of parts that are no longer part of the timeline.
  let leftOver: string[] = [];

  function addPart(items: TimelineSnapshot[]): Part {
    const part = { n: nextPart, items };
    nextPart += 1;
    parts.push(part);
    unwritten.add(part);
    return part;
  }

  // Brings the parts to `list`: the usual next list is the last one less a few of its oldest
  // snapshots and plus a new one, which touches the first and the last part; any other list is
  // split afresh.
  function follow(list: readonly TimelineSnapshot[]): void {
    let drop = droppedFrom(held, list);
    if (drop === null) {
      leftOver.push(...parts.map((p) => partKey(p.n)));
      parts = [];
      unwritten.clear();
      nextPart = 0;
      drop = 0;
      held = [];
    }
    const added = list.slice(held.length - drop);
    while (drop > 0 && parts[0]) {
      const oldest = parts[0];
      if (drop < oldest.items.length) {
        oldest.items = oldest.items.slice(drop);
        unwritten.add(oldest);
        break;
      }
      drop -= oldest.items.length;
      leftOver.push(partKey(oldest.n));
      unwritten.delete(oldest);
      parts.shift();
    }
    let newest = parts.at(-1);
    for (let i = 0; i < added.length;) {
      const room = newest ? PART_SIZE - newest.items.length : 0;
      if (!newest || room <= 0) {
        newest = addPart([]);
        continue;
      }
      newest.items = [...newest.items, ...added.slice(i, i + room)];
      unwritten.add(newest);
      i += room;
    }
    held = list;
  }

  function write(key: string, text: string): boolean {
    return saveStored(key, text, storage);
  }

  function* loadInSteps(): Generator<void, TimelineStore> {
    const text = loadStored(TIMELINE_KEY, storage);
    if (text === UNREADABLE || !storage) {
      blocked = true;
      return EMPTY_STORE;
    }
    const whole = decodeTimeline(text);
    let numbers: number[];
    try {
      numbers = storedPartNumbers(storage);
    } catch {
      blocked = true;
      return EMPTY_STORE;
    }
    if (whole.snapshots.length > 0) {
      // Written whole: the next save moves the snapshots into parts.
      leftOver = numbers.map(partKey);
      return whole;
    }
    const snapshots: TimelineSnapshot[] = [];
    for (const [i, n] of numbers.entries()) {
      if (i > 0 && i % PARTS_PER_STEP === 0) yield;
      const stored = loadStored(partKey(n), storage);
      if (stored === UNREADABLE) {
        blocked = true;
        return EMPTY_STORE;
      }
      const items = decodeSnapshots(stored);
      snapshots.push(...items);
      parts.push({ n, items });
      nextPart = n + 1;
    }
    held = snapshots;
    // Unless the key holds exactly what is loaded from it, the first save writes it.
    if (text === encodeTimeline({ snapshots: [], events: whole.events })) {
      storedEvents = whole.events;
    }
    return { snapshots, events: whole.events };
  }

  return {
    load() {
      const steps = loadInSteps();
      for (;;) {
        const step = steps.next();
        if (step.done) return step.value;
      }
    },

    loadInSteps,

    save(store) {
      if (blocked || !storage) return false;
      follow(store.snapshots);
      let saved = true;
      // The timeline key first: when it held the snapshots, this frees their room.
      if (store.events !== storedEvents) {
        if (write(TIMELINE_KEY, encodeTimeline({ snapshots: [], events: store.events }))) {
          storedEvents = store.events;
        } else {
          saved = false;
        }
      }
      for (const part of [...unwritten]) {
        if (write(partKey(part.n), encodeSnapshots(part.items))) unwritten.delete(part);
        else saved = false;
      }
      if (leftOver.length > 0) {
        const current = new Set(parts.map((p) => partKey(p.n)));
        try {
          for (const key of leftOver) if (!current.has(key)) storage.removeItem(key);
          leftOver = [];
        } catch {
          saved = false;
        }
      }
      return saved;
    },
  };
}
