// The checkup page's own sentences and colours.

import type { AnalysisSeverity } from "../../client/types";
import { shortDateTime } from "../../format/date";
import { fixed } from "../../format/number";
import type { CheckupReport } from "../../reports/checkup/types";

/** The overall score's pill colour, named like the analysis severities. */
export function scorePillSeverity(score: number): AnalysisSeverity {
  if (score >= 85) return "healthy";
  if (score >= 70) return "minor";
  if (score >= 55) return "moderate";
  return "severe";
}

/** When the report ran, how long it took, and how its score moved since the previous one. */
export function runLine(
  report: CheckupReport,
  previous: CheckupReport | null,
  locale?: string | string[],
): string {
  const line = `Run ${shortDateTime(report.timestamp, locale)} · Completed in ${fixed(report.durationMs / 1000, 1)}s`;
  if (!previous) return line;
  const change = report.overallHealthScore - previous.overallHealthScore;
  return `${line} · ${change >= 0 ? "+" : ""}${change} points since previous checkup`;
}

export function historyCounts(report: CheckupReport): string {
  return `${report.criticalIssues.length} critical · ${report.warnings.length} warnings`;
}
