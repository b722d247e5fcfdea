import { describe, expect, it } from "vitest";
import type { AnalysisResult, LiveMetrics } from "../client/types";
import { buildSnapshot } from "./snapshot";

const METRICS: LiveMetrics = {
  cpu: 12.25,
  ram: { usedMb: 8191.5, totalMb: 16384 },
  disk: { readMbps: 1.2, writeMbps: 0.05, activePct: 3 },
  network: { downMbps: 0.15, upMbps: 0.1 },
  gpu: null,
  status: "pressure",
};

function analysis(healthScore: number, severity: AnalysisResult["severity"]): AnalysisResult {
  return {
    healthScore,
    severity,
    summary: "",
    issues: [],
    recommendations: [],
    estimatedPerformanceImpact: "",
    confidenceScore: 80,
    analysisDurationMs: 1,
  };
}

describe("buildSnapshot", () => {
  it("rounds each figure half up to its decimals", () => {
    expect(buildSnapshot(METRICS, null, 1234)).toEqual({
      timestamp: 1234,
      cpu: 12.3,
      ramPct: 50,
      ramUsedMb: 8192,
      diskThroughputMbps: 1.3,
      networkThroughputMbps: 0.3,
      healthScore: 72,
      severity: "moderate",
    });
  });

  it("gives 0% of memory when the total is not known", () => {
    const s = buildSnapshot({ ...METRICS, ram: { usedMb: 500, totalMb: 0 } }, null, 1);
    expect([s.ramPct, s.ramUsedMb]).toEqual([0, 500]);
  });

  it.each<[LiveMetrics["status"], number, string]>([
    ["healthy", 95, "healthy"],
    ["pressure", 72, "moderate"],
    ["slowdown", 45, "severe"],
  ])("without a diagnosis scores a %s sample %d, %s", (status, score, severity) => {
    const s = buildSnapshot({ ...METRICS, status }, undefined, 1);
    expect([s.healthScore, s.severity]).toEqual([score, severity]);
  });

  it("takes the score and severity of the newest diagnosis", () => {
    const s = buildSnapshot({ ...METRICS, status: "slowdown" }, analysis(88, "minor"), 1);
    expect([s.healthScore, s.severity]).toEqual([88, "minor"]);
  });

  it("stamps the current time by default", () => {
    const before = Date.now();
    const s = buildSnapshot(METRICS);
    expect(s.timestamp).toBeGreaterThanOrEqual(before);
    expect(s.timestamp).toBeLessThanOrEqual(Date.now());
  });
});
