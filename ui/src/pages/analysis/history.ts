import type { AnalysisResult } from "../../client/types";

export interface AnalysisHistoryEntry {
  timestamp: number;
  healthScore: number;
  severity: string;
  summary: string;
}

export const HISTORY_KEY = "orvane.analysisHistory";
export const HISTORY_LIMIT = 50;

const SEVERITIES = new Set(["healthy", "minor", "moderate", "severe"]);

// The storage this read or write may use: none when the page has no local
// storage or the probe key cannot be written and removed.
function probed(storage: Storage | null): Storage | null {
  if (storage === null) return null;
  try {
    storage.setItem(`${HISTORY_KEY}.probe`, "1");
    storage.removeItem(`${HISTORY_KEY}.probe`);
    return storage;
  } catch {
    return null;
  }
}

function isEntry(value: unknown): value is AnalysisHistoryEntry {
  if (typeof value !== "object" || value === null) return false;
  const e = value as Record<string, unknown>;
  return (
    typeof e.timestamp === "number" &&
    typeof e.healthScore === "number" &&
    typeof e.summary === "string" &&
    typeof e.severity === "string" &&
    SEVERITIES.has(e.severity)
  );
}

// Lenient: junk text, a non-array or bad elements never stop the page; what is
// valid is kept, newest 50.
export function loadAnalysisHistory(storage: Storage | null): AnalysisHistoryEntry[] {
  const usable = probed(storage);
  if (usable === null) return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(usable.getItem(HISTORY_KEY) ?? "[]");
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  return parsed
    .filter(isEntry)
    .slice(-HISTORY_LIMIT)
    .map(({ timestamp, healthScore, severity, summary }) => ({ timestamp, healthScore, severity, summary }));
}

// Stores at once. A write that fails (storage full, say) keeps the longer
// history in memory, so the page goes on as if it had been written.
export function appendAnalysis(
  history: readonly AnalysisHistoryEntry[],
  analysis: AnalysisResult,
  storage: Storage | null,
  now: number = Date.now(),
): AnalysisHistoryEntry[] {
  const entry: AnalysisHistoryEntry = {
    timestamp: now,
    healthScore: analysis.healthScore,
    severity: analysis.severity,
    summary: analysis.summary,
  };
  const next = [...history, entry].slice(-HISTORY_LIMIT);
  const usable = probed(storage);
  if (usable !== null) {
    try {
      usable.setItem(HISTORY_KEY, JSON.stringify(next));
    } catch {
      // keep the in-memory history; the next append tries again
    }
  }
  return next;
}

// Newest first, ten at most.
export function shownHistory(history: readonly AnalysisHistoryEntry[]): AnalysisHistoryEntry[] {
  return [...history].reverse().slice(0, 10);
}

// The user's locale decides order and clock; short month, day, two-digit hour and minute.
export function historyDateText(timestamp: number, locale?: string | string[]): string {
  return new Date(timestamp).toLocaleString(locale, {
    month: "short",
    day: "numeric",
    hour: "2-digit",
    minute: "2-digit",
  });
}
