// The four improvement estimates: rough, deliberately modest figures from data already read.

import { roundHalfUp } from "../../format/number";
import { GIB, isNoiseProcess, type CheckupFacts } from "./facts";
import { percentOf } from "./texts";
import type { CheckupEstimates, CheckupInput } from "./types";

/** The temp/cache estimate in GB when it was read at all (a partial one counts), else 0. */
export function tempGb(input: CheckupInput): number {
  const est = input.systemInfo.tempEstimate;
  return est && est.status !== "unknown" ? est.bytes / GIB : 0;
}

export function estimateImprovements(input: CheckupInput, facts: CheckupFacts): CheckupEstimates {
  const { highStartup: high, mediumStartup: medium } = facts;
  const userProcesses = input.processes.filter((p) => !isNoiseProcess(p.name));

  // A third of the largest apps' memory is a fair guess at what closing or trimming them frees.
  const largest = [...userProcesses]
    .sort((a, b) => b.ramMb - a.ramMb)
    .slice(0, facts.memoryPct >= 80 ? 5 : 2);
  const reclaimable = largest.reduce((sum, p) => sum + 0.35 * Math.max(0, p.ramMb), 0);

  const { disks } = input.systemInfo;
  const capacity = disks.reduce((sum, d) => sum + d.totalGb, 0);
  const tight = disks.some((d) => percentOf(d.freeGb, d.totalGb) < 15);
  const cleanup = Math.min(tight ? 12 : 4, Math.max(0.5, capacity / 100));

  const busySum = userProcesses.reduce((sum, p) => sum + Math.max(0, p.cpu - 2), 0);

  return {
    fasterBootSeconds: roundHalfUp(high * 8 + medium * 4, 0),
    memoryRecoveredMb: roundHalfUp(Math.min(0.25 * input.metrics.ram.usedMb, reclaimable), 0),
    diskSpaceRecoverableGb: roundHalfUp(Math.max(tempGb(input), cleanup), 1),
    backgroundLoadReductionPct: roundHalfUp(Math.min(35, high * 5 + medium * 3 + busySum / 3), 0),
  };
}
