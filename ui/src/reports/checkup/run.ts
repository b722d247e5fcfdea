// The staged checkup run: eight stages with fixed pauses, so the run reads as a scan, and the
// backend reads between them. Every input is read for real; a read that fails ends the run.

import type { BackendClient } from "../../client/client";
import type { AnalysisResult, LiveMetrics } from "../../client/types";
import { buildCheckupReport } from "./buildCheckupReport";
import type { CheckupInput, CheckupReport } from "./types";
import { pageWords } from "../../client/system";

export const CHECKUP_STAGES: readonly { label: string; detail: string }[] = [
  { label: "Preparing checkup", detail: "Using the existing live Dashboard data." },
  {
    label: "Reading system health",
    detail: `Checking uptime, ${pageWords.name} version, and disk capacity.`,
  },
  {
    label: "Reading hardware monitor",
    detail: "Checking battery, GPU identity, disk health, temperature, and fan availability.",
  },
  {
    label: "Inspecting processes",
    detail: "Finding CPU, memory, disk, and background-load signals.",
  },
  {
    label: "Reviewing startup apps",
    detail: "Estimating boot impact from enabled startup entries.",
  },
  {
    label: "Running performance analysis",
    detail: "Reusing the current Performance Analysis result.",
  },
  {
    label: "Reviewing timeline trends",
    detail: "Looking for recent spikes and repeated patterns.",
  },
  { label: "Preparing report", detail: "Scoring categories and ordering recommendations." },
];

export const STAGE_PAUSE_MS = 750;

/** What the frame already holds when the run starts; the run keeps it as it was then. */
export interface CheckupStart {
  metrics: LiveMetrics | null;
  analysis: AnalysisResult | null;
  timelineSnapshots: CheckupInput["timelineSnapshots"];
  timelineEvents: CheckupInput["timelineEvents"];
  timelineInsights: CheckupInput["timelineInsights"];
}

export type CheckupReads = Pick<
  BackendClient,
  "fetchMetrics" | "fetchSystemInfo" | "fetchProcesses" | "fetchStartupApps" | "runAnalysis"
>;

export interface CheckupClock {
  now: () => number;
  pause: (ms: number) => Promise<void>;
}

/** Runs the stages, telling `onStage` each new stage, and resolves with the report. */
export async function runCheckupStages(
  start: CheckupStart,
  reads: CheckupReads,
  clock: CheckupClock,
  onStage: (stage: number) => void,
): Promise<CheckupReport> {
  const startedAt = clock.now();
  const step = async (stage: number) => {
    await clock.pause(STAGE_PAUSE_MS);
    onStage(stage);
  };
  onStage(0);
  await clock.pause(STAGE_PAUSE_MS);
  const metrics = start.metrics ?? (await reads.fetchMetrics());
  onStage(1);
  const systemInfo = await reads.fetchSystemInfo();
  // The hardware status came inside the system information; this stage only shows.
  await step(2);
  await step(3);
  const processes = await reads.fetchProcesses();
  await step(4);
  const startupApps = await reads.fetchStartupApps();
  await step(5);
  const analysis = start.analysis ?? (await reads.runAnalysis());
  await step(6);
  await step(7);
  await clock.pause(STAGE_PAUSE_MS);
  return buildCheckupReport({
    metrics,
    processes,
    systemInfo,
    startupApps,
    analysis,
    timelineSnapshots: start.timelineSnapshots,
    timelineEvents: start.timelineEvents,
    timelineInsights: start.timelineInsights,
    startedAt,
    completedAt: clock.now(),
  });
}

/** The progress bar's percentage: the stage reached while running, else full once a report exists. */
export function checkupProgress(running: boolean, stage: number, hasReport: boolean): number {
  if (running) return Math.round(((stage + 1) / CHECKUP_STAGES.length) * 100);
  return hasReport ? 100 : 0;
}
