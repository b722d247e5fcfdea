// The stored checkup history: the last 20 reports, oldest first, under one local-storage key.
// Only the checkup page writes it; the Dashboard reads its newest report.

import { shortDateTime } from "../../format/date";
import { scoreLabel } from "../../format/score";
import { PAGE_IDS } from "../../frame/pageList";
import { localStore, probeStorage } from "../../frame/storage";
import type { CheckupReport } from "./types";

export const CHECKUP_HISTORY_KEY = "orvane.checkupHistory";
export const CHECKUP_HISTORY_LIMIT = 20;

// Later than any date a clock can show (Date's own limit).
const LATEST_TIME = 8.64e15;

type Fields = Record<string, unknown>;

// A stored action may only lead to a page that exists.
const PAGES: ReadonlySet<unknown> = new Set(PAGE_IDS);

function isObject(value: unknown): value is Fields {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function isNumberIn(value: unknown, low: number, high: number): value is number {
  return typeof value === "number" && value >= low && value <= high;
}

function isTextList(value: unknown): value is string[] {
  return Array.isArray(value) && value.every((t) => typeof t === "string");
}

function isCategory(value: unknown): boolean {
  return (
    isObject(value) &&
    typeof value.id === "string" &&
    typeof value.label === "string" &&
    isNumberIn(value.score, 0, 100) &&
    typeof value.status === "string" &&
    typeof value.summary === "string" &&
    isTextList(value.details)
  );
}

function isFinding(value: unknown): boolean {
  return isObject(value) && typeof value.title === "string" && typeof value.detail === "string";
}

function isRecommendation(value: unknown): boolean {
  if (!isObject(value)) return false;
  const { action } = value;
  return (
    typeof value.id === "string" &&
    typeof value.title === "string" &&
    typeof value.whyItMatters === "string" &&
    typeof value.estimatedBenefit === "string" &&
    typeof value.difficulty === "string" &&
    Number.isFinite(value.estimatedImpactPoints) &&
    (action === undefined ||
      (isObject(action) && typeof action.label === "string" && PAGES.has(action.page)))
  );
}

function isEstimates(value: unknown): boolean {
  return (
    isObject(value) &&
    Number.isFinite(value.fasterBootSeconds) &&
    Number.isFinite(value.memoryRecoveredMb) &&
    Number.isFinite(value.diskSpaceRecoverableGb) &&
    Number.isFinite(value.backgroundLoadReductionPct)
  );
}

// Everything the page reads of a stored report is checked, so a damaged element is dropped
// whole instead of breaking the page that shows it.
function isStoredReport(value: unknown): value is CheckupReport {
  return (
    isObject(value) &&
    typeof value.id === "string" &&
    isNumberIn(value.timestamp, 0, LATEST_TIME) &&
    isNumberIn(value.durationMs, 0, LATEST_TIME) &&
    isNumberIn(value.overallHealthScore, 0, 100) &&
    typeof value.summary === "string" &&
    Array.isArray(value.categories) &&
    value.categories.every(isCategory) &&
    Array.isArray(value.criticalIssues) &&
    value.criticalIssues.every(isFinding) &&
    Array.isArray(value.warnings) &&
    value.warnings.every(isFinding) &&
    isTextList(value.passedChecks) &&
    Array.isArray(value.recommendations) &&
    value.recommendations.every(isRecommendation) &&
    isEstimates(value.estimates)
  );
}

/** The valid reports of a stored text, the last 20; none for a missing or unreadable text. */
export function parseCheckupHistory(text: string | null): CheckupReport[] {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text ?? "[]");
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  return parsed.filter(isStoredReport).slice(-CHECKUP_HISTORY_LIMIT);
}

export interface LoadedCheckupHistory {
  reports: CheckupReport[];
  /**
   * False when storage was missing or refused: the history then lives in the page for this
   * visit and is never written, so a store that could not be read is never written over.
   */
  storable: boolean;
}

export function loadCheckupHistory(storage?: Storage | null): LoadedCheckupHistory {
  const store = probeStorage(CHECKUP_HISTORY_KEY, storage);
  if (!store) return { reports: [], storable: false };
  try {
    return { reports: parseCheckupHistory(store.getItem(CHECKUP_HISTORY_KEY)), storable: true };
  } catch {
    return { reports: [], storable: false };
  }
}

/** The history with `report` appended; an older copy with its id goes, the last 20 stay. */
export function addCheckupReport(
  history: readonly CheckupReport[],
  report: CheckupReport,
): CheckupReport[] {
  return [...history.filter((r) => r.id !== report.id), report].slice(-CHECKUP_HISTORY_LIMIT);
}

/** Stores the last 20 reports; false when storage refused. */
export function saveCheckupHistory(
  history: readonly CheckupReport[],
  storage?: Storage | null,
): boolean {
  const store = probeStorage(CHECKUP_HISTORY_KEY, storage);
  if (!store) return false;
  try {
    store.setItem(CHECKUP_HISTORY_KEY, JSON.stringify(history.slice(-CHECKUP_HISTORY_LIMIT)));
    return true;
  } catch {
    return false;
  }
}

/** The newest stored checkup as the Dashboard shows it. */
export interface CheckupSummary {
  score: number;
  label: string;
  date: string;
}

/** The newest stored report as the Dashboard shows it; read without writing, none without one. */
export function latestCheckupSummary(
  storage: Storage | null = localStore(),
  locale?: string | string[],
): CheckupSummary | null {
  let text: string | null;
  try {
    text = storage?.getItem(CHECKUP_HISTORY_KEY) ?? null;
  } catch {
    return null;
  }
  const latest = parseCheckupHistory(text).at(-1);
  if (!latest) return null;
  return {
    score: latest.overallHealthScore,
    label: scoreLabel(latest.overallHealthScore),
    date: shortDateTime(latest.timestamp, locale),
  };
}

/** The report before `latest`: the newest other report that is older. */
export function previousReport(
  history: readonly CheckupReport[],
  latest: CheckupReport | null,
): CheckupReport | null {
  if (!latest) return null;
  for (let i = history.length - 1; i >= 0; i -= 1) {
    const r = history[i];
    if (r && r.id !== latest.id && r.timestamp < latest.timestamp) return r;
  }
  return null;
}
