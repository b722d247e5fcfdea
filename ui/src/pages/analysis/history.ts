// The analysis history the frame keeps: one entry per analysis answer, at most 50.

import type { AnalysisResult, AnalysisSeverity } from "../../client/types";

export const ANALYSIS_HISTORY_LIMIT = 50;

export interface AnalysisHistoryEntry {
  timestamp: number;
  healthScore: number;
  severity: AnalysisSeverity;
  summary: string;
}

/** The history the page starts with. It lives in memory until the stored history arrives. */
export function loadAnalysisHistory(): AnalysisHistoryEntry[] {
  return [];
}

/** The history with an entry for `analysis` added at the end, trimmed to the last 50. */
export function appendAnalysisHistory(
  history: readonly AnalysisHistoryEntry[],
  analysis: AnalysisResult,
  now: number = Date.now(),
): AnalysisHistoryEntry[] {
  const entry: AnalysisHistoryEntry = {
    timestamp: now,
    healthScore: analysis.healthScore,
    severity: analysis.severity,
    summary: analysis.summary,
  };
  return [...history, entry].slice(-ANALYSIS_HISTORY_LIMIT);
}
