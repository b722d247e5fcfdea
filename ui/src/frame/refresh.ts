import { loadStored, saveStored, UNREADABLE } from "./storage";

export const REFRESH_KEY = "orvane.refreshMs";
export const REFRESH_CHOICES = [1000, 2000, 5000] as const;
export type RefreshMs = (typeof REFRESH_CHOICES)[number];
export const DEFAULT_REFRESH_MS: RefreshMs = 2000;

/** The stored interval when it is exactly one of the choices, else the default. */
export function parseRefreshMs(stored: string | null): RefreshMs {
  const value = Number(stored ?? 0);
  return REFRESH_CHOICES.find((choice) => choice === value) ?? DEFAULT_REFRESH_MS;
}

export function loadRefreshMs(storage?: Storage | null): RefreshMs {
  const stored = loadStored(REFRESH_KEY, storage);
  return parseRefreshMs(stored === UNREADABLE ? null : stored);
}

export function saveRefreshMs(ms: RefreshMs, storage?: Storage | null): void {
  saveStored(REFRESH_KEY, String(ms), storage);
}
