// The one way the page keeps data between runs: every "orvane." key is loaded and saved here.
//
// Reading needs no free space, so a load reads whenever the storage answers at all. A key whose
// last load failed is never written until a later load has read it: otherwise a store that was
// merely unreadable for a moment (locked, full, refusing) would be replaced by the little the
// page gathered since. Without working storage, callers carry on in memory and say nothing.

/** What a load answers when the stored value could not be read. */
export const UNREADABLE: unique symbol = Symbol("unreadable");

/** The stored text, null when the key is absent, or UNREADABLE. */
export type Loaded = string | null | typeof UNREADABLE;

// Per storage, the keys whose last load failed. A missing storage needs no entry: nothing can be
// written to it anyway.
const unreadKeys = new WeakMap<Storage, Set<string>>();

/** The page's local storage, or null where the web view has none. */
export function localStore(): Storage | null {
  try {
    return typeof localStorage === "undefined" ? null : localStorage;
  } catch {
    return null;
  }
}

function blockedKeys(storage: Storage): Set<string> {
  let keys = unreadKeys.get(storage);
  if (!keys) {
    keys = new Set();
    unreadKeys.set(storage, keys);
  }
  return keys;
}

/** Reads `key`; a failed read blocks saves of that key until a load succeeds. */
export function loadStored(key: string, storage: Storage | null = localStore()): Loaded {
  if (!storage) return UNREADABLE;
  try {
    const text = storage.getItem(key);
    blockedKeys(storage).delete(key);
    return text;
  } catch {
    blockedKeys(storage).add(key);
    return UNREADABLE;
  }
}

/**
 * Stores `value` under `key` after the probe (the key plus ".probe" written and removed); false
 * when it was not stored: no storage, a refused probe or write, or a key whose last load failed.
 */
export function saveStored(
  key: string,
  value: string,
  storage: Storage | null = localStore(),
): boolean {
  if (!storage || unreadKeys.get(storage)?.has(key)) return false;
  try {
    storage.setItem(`${key}.probe`, "1");
    storage.removeItem(`${key}.probe`);
    storage.setItem(key, value);
    return true;
  } catch {
    return false;
  }
}

/** Parses loaded text as JSON; absent text is `fallback`, junk is undefined, UNREADABLE stays. */
export function parseLoaded(loaded: Loaded, fallback: unknown): unknown {
  if (loaded === UNREADABLE) return UNREADABLE;
  if (loaded === null) return fallback;
  try {
    return JSON.parse(loaded) as unknown;
  } catch {
    return undefined;
  }
}

// Stored numbers come back only when they are finite and inside what the page itself could have
// written; anything else (1e308, -1e308) is a bad element like a missing field.

// The last instant a Date can hold, in milliseconds since 1970.
const LAST_INSTANT_MS = 8.64e15;

/** A number from `min` to `max`, both included. */
export function isNumberIn(value: unknown, min: number, max: number): value is number {
  return typeof value === "number" && value >= min && value <= max;
}

/** An instant in milliseconds since 1970 that a Date can show. */
export function isStoredTime(value: unknown): value is number {
  return isNumberIn(value, 0, LAST_INSTANT_MS);
}
