import type { AnalysisResult, AnalysisSeverity, LiveMetrics, LiveStatus } from "../client/types";
import { roundHalfUp } from "../format/number";
import type { TimelineSnapshot } from "./timeline";

// Without a diagnosis the live status stands in for the score and the severity.
const STATUS_SCORE: Record<LiveStatus, number> = { healthy: 95, pressure: 72, slowdown: 45 };
const STATUS_SEVERITY: Record<LiveStatus, AnalysisSeverity> = {
  healthy: "healthy",
  pressure: "moderate",
  slowdown: "severe",
};

/** One recorded sample of `metrics`, scored by `analysis` when there is one. */
export function buildSnapshot(
  metrics: LiveMetrics,
  analysis?: AnalysisResult | null,
  time: number = Date.now(),
): TimelineSnapshot {
  const { ram, disk, network } = metrics;
  const status = Object.hasOwn(STATUS_SCORE, metrics.status) ? metrics.status : "slowdown";
  return {
    timestamp: time,
    cpu: roundHalfUp(metrics.cpu, 1),
    ramPct: ram.totalMb > 0 ? roundHalfUp((ram.usedMb / ram.totalMb) * 100, 1) : 0,
    ramUsedMb: roundHalfUp(ram.usedMb, 0),
    diskThroughputMbps: roundHalfUp(disk.readMbps + disk.writeMbps, 1),
    networkThroughputMbps: roundHalfUp(network.downMbps + network.upMbps, 1),
    healthScore: analysis?.healthScore ?? STATUS_SCORE[status],
    severity: analysis?.severity ?? STATUS_SEVERITY[status],
  };
}
