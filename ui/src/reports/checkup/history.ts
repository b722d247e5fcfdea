// The stored checkup history: the last 20 reports, oldest first, under one local-storage key.
// Only the checkup page writes it; the Dashboard reads its newest report.

import { shortDateTime } from "../../format/date";
import { scoreLabel } from "../../format/score";
import { PAGE_IDS } from "../../frame/pageList";
import {
  isNumberIn,
  isStoredTime,
  loadStored,
  localStore,
  parseLoaded,
  saveStored,
} from "../../frame/storage";
import type { CheckupReport } from "./types";

export const CHECKUP_HISTORY_KEY = "orvane.checkupHistory";
export const CHECKUP_HISTORY_LIMIT = 20;

type Fields = Record<string, unknown>;

// A stored action may only lead to a page that exists.
const PAGES: ReadonlySet<unknown> = new Set(PAGE_IDS);

function isObject(value: unknown): value is Fields {
  return typeof value === "object" && value !== null && !Array.isArray(value);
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
    isStoredTime(value.timestamp) &&
    isStoredTime(value.durationMs) &&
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

// Lenient: a missing or junk text, a non-array or bad elements never stop the page; the valid
// reports are kept, the last 20.
function validReports(parsed: unknown): CheckupReport[] {
  if (!Array.isArray(parsed)) return [];
  return parsed.filter(isStoredReport).slice(-CHECKUP_HISTORY_LIMIT);
}

/** The stored history, oldest first; empty when there is none or it could not be read. */
export function loadCheckupHistory(storage?: Storage | null): CheckupReport[] {
  return validReports(parseLoaded(loadStored(CHECKUP_HISTORY_KEY, storage), []));
}

/** The history with `report` appended; an older copy with its id goes, the last 20 stay. */
export function addCheckupReport(
  history: readonly CheckupReport[],
  report: CheckupReport,
): CheckupReport[] {
  return [...history.filter((r) => r.id !== report.id), report].slice(-CHECKUP_HISTORY_LIMIT);
}

/**
 * Stores the last 20 reports; false when they stay in memory only: no storage, a refused write,
 * or a stored history that could not be read when this one was loaded.
 */
export function saveCheckupHistory(
  history: readonly CheckupReport[],
  storage?: Storage | null,
): boolean {
  return saveStored(
    CHECKUP_HISTORY_KEY,
    JSON.stringify(history.slice(-CHECKUP_HISTORY_LIMIT)),
    storage,
  );
}

/** The newest stored checkup as the Dashboard shows it. */
export interface CheckupSummary {
  score: number;
  label: string;
  date: string;
}

// The Dashboard asks on every drawing, twice a sample; the history changes only when a checkup
// runs, so the last text read keeps its parsed answer.
let lastRead: { text: string | null; newest: CheckupReport | undefined } | null = null;

function newestReport(text: string | null): CheckupReport | undefined {
  if (lastRead?.text !== text) {
    lastRead = { text, newest: validReports(parseLoaded(text, [])).at(-1) };
  }
  return lastRead.newest;
}

/**
 * The newest stored report as the Dashboard shows it, or none. A plain read: it never writes
 * and never changes whether the checkup page may save.
 */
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
  const latest = newestReport(text);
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
