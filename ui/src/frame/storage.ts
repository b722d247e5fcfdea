// Local storage, probed before every use: the key plus ".probe" is written and removed. Where
// storage is missing or refuses, callers carry on in memory and say nothing.

function localStore(): Storage | null {
  try {
    return typeof localStorage === "undefined" ? null : localStorage;
  } catch {
    return null;
  }
}

/** The storage for one use of `key`, or null when there is none that works. */
export function probeStorage(key: string, storage: Storage | null = localStore()): Storage | null {
  if (!storage) return null;
  try {
    storage.setItem(`${key}.probe`, "1");
    storage.removeItem(`${key}.probe`);
    return storage;
  } catch {
    return null;
  }
}

/** The stored text under `key`; null when absent or when there is no storage. */
export function readStored(key: string, storage: Storage | null = localStore()): string | null {
  const probed = probeStorage(key, storage);
  if (!probed) return null;
  try {
    return probed.getItem(key);
  } catch {
    return null;
  }
}

/** Stores `value` under `key`; false when it could not be stored. */
export function writeStored(
  key: string,
  value: string,
  storage: Storage | null = localStore(),
): boolean {
  const probed = probeStorage(key, storage);
  if (!probed) return false;
  try {
    probed.setItem(key, value);
    return true;
  } catch {
    return false;
  }
}
