// The checkup report as the files a user exports: JSON, Markdown, plain text, and the lines of
// its one-page PDF.

import { dateTimeText } from "../../format/date";
import { fixed } from "../../format/number";
import { memoryText } from "./texts";
import type { CheckupFinding, CheckupReport } from "./types";

export type CheckupTextFormat = "markdown" | "text" | "json";

export const CHECKUP_PDF_LIMIT = 40;
const PDF_RECOMMENDATIONS = 6;

function findingLines(findings: readonly CheckupFinding[]): string[] {
  return findings.length === 0 ? ["- None"] : findings.map((f) => `- ${f.title}: ${f.detail}`);
}

export function renderCheckupReport(
  format: CheckupTextFormat,
  report: CheckupReport,
  locale?: string | string[],
): string {
  if (format === "json") return JSON.stringify(report, null, 2);
  const h1 = format === "markdown" ? "# " : "";
  const h2 = format === "markdown" ? "## " : "";
  const { estimates: e } = report;
  return [
    `${h1}Orvane Checkup Report`,
    "",
    `Run: ${dateTimeText(report.timestamp, locale)}`,
    `Overall Health Score: ${report.overallHealthScore}`,
    `Summary: ${report.summary}`,
    "",
    `${h2}Estimated Improvements`,
    `- Faster boot time: ${e.fasterBootSeconds} seconds`,
    `- Memory recovered: ${memoryText(e.memoryRecoveredMb)}`,
    `- Disk space recoverable: ${fixed(e.diskSpaceRecoverableGb, 1)} GB`,
    `- Reduced background load: ${e.backgroundLoadReductionPct}%`,
    "",
    `${h2}Category Scores`,
    ...report.categories.map((c) => `- ${c.label}: ${c.score} (${c.status}) - ${c.summary}`),
    "",
    `${h2}Critical Issues`,
    ...findingLines(report.criticalIssues),
    "",
    `${h2}Warnings`,
    ...findingLines(report.warnings),
    "",
    `${h2}Recommendations`,
    ...(report.recommendations.length === 0
      ? ["1. No immediate action needed."]
      : report.recommendations.map(
          (r, i) =>
            `${i + 1}. ${r.title} - ${r.estimatedBenefit}. Difficulty: ${r.difficulty}. Why: ${r.whyItMatters}`,
        )),
  ].join("\n");
}

/** The lines of the checkup's one-page PDF: the headline figures, top advice and the scores. */
export function checkupPdfLines(report: CheckupReport, locale?: string | string[]): string[] {
  const { estimates: e } = report;
  return [
    "Orvane Checkup Report",
    `Run: ${dateTimeText(report.timestamp, locale)}`,
    `Overall Health Score: ${report.overallHealthScore}`,
    report.summary,
    "",
    "Estimated improvements",
    `Boot: ${e.fasterBootSeconds} seconds faster`,
    `Memory: ${memoryText(e.memoryRecoveredMb)} recoverable`,
    `Disk: ${fixed(e.diskSpaceRecoverableGb, 1)} GB recoverable`,
    `Background load: ${e.backgroundLoadReductionPct}% reduction`,
    "",
    "Top recommendations",
    ...report.recommendations
      .slice(0, PDF_RECOMMENDATIONS)
      .map((r, i) => `${i + 1}. ${r.title} (${r.difficulty})`),
    "",
    "Category scores",
    ...report.categories.map((c) => `${c.label}: ${c.score}`),
  ];
}
