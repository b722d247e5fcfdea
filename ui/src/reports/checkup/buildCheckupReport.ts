// One checkup input becomes one report: categories, findings, estimates, recommendations and
// the weighted overall score. Pure: it reads nothing but its input and the clock it is given.

import { roundHalfUp } from "../../format/number";
import { CATEGORIES, buildCategories } from "./categories";
import { estimateImprovements } from "./estimates";
import { checkupFacts } from "./facts";
import { buildRecommendations } from "./recommendations";
import type { CheckupCategory, CheckupFinding, CheckupInput, CheckupReport } from "./types";

const TOTAL_WEIGHT = CATEGORIES.reduce((sum, c) => sum + c.weight, 0);

/** The weighted mean of the category scores; an unavailable category counts with its 80. */
export function overallScore(categories: readonly CheckupCategory[]): number {
  const weighted = categories.reduce(
    (sum, c, i) => sum + c.score * (CATEGORIES[i]?.weight ?? 0),
    0,
  );
  return Math.min(100, Math.max(0, roundHalfUp(weighted / TOTAL_WEIGHT, 0)));
}

function findings(
  categories: readonly CheckupCategory[],
  severity: CheckupFinding["severity"],
): CheckupFinding[] {
  return categories
    .filter((c) => c.status === severity)
    .map((c) => ({
      id: `${c.id}-${severity}`,
      categoryId: c.id,
      severity,
      title: c.label,
      detail: c.summary,
    }));
}

export function checkupSummary(critical: number, warnings: number, overall: number): string {
  if (critical > 0) {
    return `Checkup completed with ${critical} critical issue(s) and ${warnings} warning(s). Address the top recommendation first.`;
  }
  if (warnings > 0) {
    return `Checkup completed with ${warnings} warning(s). Your PC is usable, but there are clear tune-up opportunities.`;
  }
  if (overall >= 90) {
    return "Checkup completed. Your PC looks healthy and has good performance headroom.";
  }
  return "Checkup completed. No critical problems were found.";
}

export function buildCheckupReport(input: CheckupInput, now: number = Date.now()): CheckupReport {
  const facts = checkupFacts(input, now);
  const categories = buildCategories(input, facts);
  const estimates = estimateImprovements(input, facts);
  const criticalIssues = findings(categories, "critical");
  const warnings = findings(categories, "warning");
  const overall = overallScore(categories);
  return {
    id: `checkup-${facts.end}`,
    timestamp: facts.end,
    durationMs: Math.max(0, facts.end - facts.start),
    overallHealthScore: overall,
    summary: checkupSummary(criticalIssues.length, warnings.length, overall),
    categories,
    criticalIssues,
    warnings,
    passedChecks: categories
      .filter((c) => c.status === "passed" && c.placeholder !== true)
      .map((c) => c.label),
    recommendations: buildRecommendations(input, facts, categories, estimates),
    estimates,
  };
}
