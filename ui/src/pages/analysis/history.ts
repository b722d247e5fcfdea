import type { AnalysisResult, AnalysisSeverity } from "../../client/types";
import { isNumberIn, isStoredTime, loadStored, parseLoaded, saveStored } from "../../frame/storage";

export interface AnalysisHistoryEntry {
  timestamp: number;
  healthScore: number;
  severity: AnalysisSeverity;
  summary: string;
}

export const HISTORY_KEY = "orvane.analysisHistory";
export const ANALYSIS_HISTORY_LIMIT = 50;

const SEVERITIES: ReadonlySet<unknown> = new Set<AnalysisSeverity>([
  "healthy",
  "minor",
  "moderate",
  "severe",
]);

function isEntry(value: unknown): value is AnalysisHistoryEntry {
  if (typeof value !== "object" || value === null) return false;
  const e = value as Record<string, unknown>;
  return (
    isStoredTime(e.timestamp) &&
    isNumberIn(e.healthScore, 0, 100) &&
    typeof e.summary === "string" &&
    SEVERITIES.has(e.severity)
  );
}

// Lenient: junk text, a non-array or bad elements never stop the page; the valid entries are
// kept, newest 50. An unreadable store starts the page empty and stays as it is.
export function loadAnalysisHistory(storage?: Storage | null): AnalysisHistoryEntry[] {
  const parsed = parseLoaded(loadStored(HISTORY_KEY, storage), []);
  if (!Array.isArray(parsed)) return [];
  return parsed
    .filter(isEntry)
    .slice(-ANALYSIS_HISTORY_LIMIT)
    .map(({ timestamp, healthScore, severity, summary }) => ({
      timestamp,
      healthScore,
      severity,
      summary,
    }));
}

// The history with an entry for `analysis` added, trimmed to the last 50, and stored at once.
// The entry is not checked here: an odd severity lives in memory and is dropped at the next
// load. A write that fails (storage full, say) or is refused (the store could not be read at
// start) still returns the longer history, so the page goes on in memory.
export function appendAnalysisHistory(
  history: readonly AnalysisHistoryEntry[],
  analysis: AnalysisResult,
  now: number = Date.now(),
  storage?: Storage | null,
): AnalysisHistoryEntry[] {
  const entry: AnalysisHistoryEntry = {
    timestamp: now,
    healthScore: analysis.healthScore,
    severity: analysis.severity,
    summary: analysis.summary,
  };
  const next = [...history, entry].slice(-ANALYSIS_HISTORY_LIMIT);
  saveStored(HISTORY_KEY, JSON.stringify(next), storage);
  return next;
}

// Newest first, ten at most.
export function shownHistory(history: readonly AnalysisHistoryEntry[]): AnalysisHistoryEntry[] {
  return [...history].reverse().slice(0, 10);
}
