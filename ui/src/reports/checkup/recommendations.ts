// Up to eight recommendations, the largest expected gain first.

import { roundHalfUp, fixed } from "../../format/number";
import { lowOnBattery } from "./categories";
import { DAY_S, GIB, type CheckupFacts } from "./facts";
import { byteText, memoryText } from "./texts";
import type {
  CheckupCategory,
  CheckupEstimates,
  CheckupInput,
  CheckupRecommendation,
} from "./types";
import { pageWords } from "../../client/system";

const OPEN_PROCESSES = { label: "Open Processes", page: "processes" } as const;
const OPEN_HEALTH = { label: "Open System Health", page: "health" } as const;
const OPEN_HARDWARE = { label: "Open Hardware Monitor", page: "hardware" } as const;
const OPEN_TIMELINE = { label: "Open Timeline", page: "timeline" } as const;
const OPEN_ANALYSIS = { label: "Open Analysis", page: "analysis" } as const;

export const RECOMMENDATION_LIMIT = 8;

/** The candidates in their fixed order; equal points keep it. */
function candidates(
  input: CheckupInput,
  facts: CheckupFacts,
  categories: readonly CheckupCategory[],
  estimates: CheckupEstimates,
): CheckupRecommendation[] {
  const list: CheckupRecommendation[] = [];
  const { metrics, systemInfo } = input;
  const { topCpu, topMemory, highStartup: high, mediumStartup: medium } = facts;

  if (metrics.cpu >= 75 && topCpu) {
    list.push({
      id: "review-top-cpu-process",
      title: `Review ${topCpu.name}`,
      whyItMatters: "High CPU use makes foreground apps wait for processor time.",
      estimatedBenefit: "Smoother app switching and fewer stutters",
      difficulty: "Easy",
      estimatedImpactPoints: roundHalfUp(Math.min(22, topCpu.cpu / 2), 0),
      action: OPEN_PROCESSES,
    });
  }
  if (facts.memoryPct >= 80 && topMemory) {
    list.push({
      id: "reduce-memory-pressure",
      title: `Reduce memory pressure from ${topMemory.name}`,
      whyItMatters: `When RAM is nearly full, ${pageWords.name} may use disk paging and the PC can feel sticky.`,
      estimatedBenefit: `${memoryText(estimates.memoryRecoveredMb)} memory recoverable`,
      difficulty: "Easy",
      estimatedImpactPoints: roundHalfUp(Math.min(24, facts.memoryPct - 70), 0),
      action: OPEN_PROCESSES,
    });
  }
  if (high + medium > 0) {
    list.push({
      id: "trim-startup-apps",
      title: "Trim unnecessary startup apps",
      whyItMatters: "Startup apps extend boot time and keep background helpers running all day.",
      estimatedBenefit: `${estimates.fasterBootSeconds} seconds faster boot estimate`,
      difficulty: "Easy",
      estimatedImpactPoints: 8 * high + 4 * medium,
      action: { label: "Open Startup Apps", page: "startup" },
    });
  }
  if ((categories.find((c) => c.id === "disk")?.score ?? 100) < 85) {
    list.push({
      id: "free-disk-space",
      title: "Free disk space on the tightest drive",
      whyItMatters: `${pageWords.name} and apps need free space for updates, caches, and virtual memory.`,
      estimatedBenefit: `${fixed(estimates.diskSpaceRecoverableGb, 1)} GB recoverable estimate`,
      difficulty: "Moderate",
      estimatedImpactPoints: 12,
      action: OPEN_HEALTH,
    });
  }
  const hw = systemInfo.hardwareStatus;
  if (hw?.diskSmart.status === "attention") {
    list.push({
      id: "review-disk-health",
      title: "Review disk health immediately",
      whyItMatters:
        "A degraded drive can cause freezes, failed updates, file corruption, or data loss.",
      estimatedBenefit: "Better data safety and earlier failure warning",
      difficulty: "Moderate",
      estimatedImpactPoints: 22,
      action: OPEN_HARDWARE,
    });
  }
  if (hw && lowOnBattery(hw)) {
    list.push({
      id: "connect-ac-power",
      title: "Connect AC power",
      whyItMatters:
        "Low battery can trigger power-saving behavior, sleep, or shutdown during heavy work.",
      estimatedBenefit: "Avoids power-related interruption",
      difficulty: "Easy",
      estimatedImpactPoints: 8,
      action: OPEN_HARDWARE,
    });
  }
  // Any estimate counts here, even one marked unknown: a large figure is still worth a look.
  const tempBytes = systemInfo.tempEstimate?.bytes ?? 0;
  if (tempBytes >= 5 * GIB) {
    list.push({
      id: "review-temp-cache",
      title: "Review temporary and cache files",
      whyItMatters:
        "Large temp/cache folders can reduce free space for updates, app caches, and virtual memory.",
      estimatedBenefit: `${byteText(tempBytes)} estimated recoverable`,
      difficulty: "Moderate",
      estimatedImpactPoints: roundHalfUp(Math.min(16, (2 * tempBytes) / GIB), 0),
      action: OPEN_HEALTH,
    });
  }
  const uptime = systemInfo.uptimeSeconds;
  if (uptime >= 7 * DAY_S) {
    list.push({
      id: "restart-windows",
      title: `Restart ${pageWords.name} soon`,
      whyItMatters:
        "A restart clears stuck services, applies pending updates, and resets leaked memory.",
      estimatedBenefit: "Fresh baseline after long uptime",
      difficulty: "Easy",
      estimatedImpactPoints: uptime >= 14 * DAY_S ? 10 : 5,
    });
  }
  if (facts.recentEvents.length > 0 || facts.troubledInsights > 0) {
    list.push({
      id: "review-timeline-trends",
      title: "Review recent timeline events",
      whyItMatters:
        "Repeated spikes point to scheduled tasks, launchers, or sync tools that are easy to miss in the moment.",
      estimatedBenefit: "Better root-cause visibility",
      difficulty: "Moderate",
      estimatedImpactPoints: Math.min(18, 4 * facts.recentEvents.length + 6),
      action: OPEN_TIMELINE,
    });
  }
  for (const issue of input.analysis.issues.slice(0, 3)) {
    const id = `analysis-${issue.id}`;
    if (list.some((r) => r.id === id)) continue;
    list.push({
      id,
      title: issue.recommendedAction,
      whyItMatters: issue.whyItMatters,
      estimatedBenefit: issue.estimatedImprovement,
      difficulty: issue.severity === "severe" ? "Moderate" : "Easy",
      estimatedImpactPoints: issue.impactPoints,
      action: OPEN_ANALYSIS,
    });
  }
  if (list.length === 0) {
    list.push({
      id: "keep-monitoring",
      title: "Keep Orvane running while you use the PC",
      whyItMatters: "Timeline samples make it easier to explain slowdowns after they happen.",
      estimatedBenefit: "Better evidence for future checkups",
      difficulty: "Easy",
      estimatedImpactPoints: 1,
      action: OPEN_TIMELINE,
    });
  }
  return list;
}

export function buildRecommendations(
  input: CheckupInput,
  facts: CheckupFacts,
  categories: readonly CheckupCategory[],
  estimates: CheckupEstimates,
): CheckupRecommendation[] {
  // A stable sort: equal points keep the candidates' order.
  return candidates(input, facts, categories, estimates)
    .sort((a, b) => b.estimatedImpactPoints - a.estimatedImpactPoints)
    .slice(0, RECOMMENDATION_LIMIT);
}
