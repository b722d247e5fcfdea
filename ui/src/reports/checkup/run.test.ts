import { describe, expect, it } from "vitest";
import type { LiveMetrics } from "../../client/types";
import { NOW, quietInput } from "../../testing/checkupInput";
import { CHECKUP_STAGES, checkupProgress, runCheckupStages, type CheckupReads } from "./run";

/** A backend whose reads are counted, one of which may fail with the backend's sentence. */
function backend(failing?: keyof CheckupReads) {
  const input = quietInput();
  const calls: string[] = [];
  const answer =
    <T>(name: keyof CheckupReads, value: T) =>
    () => {
      calls.push(name);
      return name === failing
        ? Promise.reject(new Error("Windows could not be read (os error 5)"))
        : Promise.resolve(value);
    };
  const metrics: LiveMetrics = input.metrics;
  const reads: CheckupReads = {
    fetchMetrics: answer("fetchMetrics", metrics),
    fetchSystemInfo: answer("fetchSystemInfo", {
      ...input.systemInfo,
      windowsVersion: "Debian GNU/Linux 13",
      battery: null,
      temperatureC: null,
      warnings: [],
    } as never),
    fetchProcesses: answer("fetchProcesses", [] as never[]),
    fetchStartupApps: answer("fetchStartupApps", [] as never[]),
    runAnalysis: answer("runAnalysis", {
      ...input.analysis,
      severity: "healthy",
      estimatedPerformanceImpact: "",
      confidenceScore: 90,
      analysisDurationMs: 3,
    } as const),
  };
  return { input, calls, reads };
}

function fakeClock() {
  let now = NOW;
  const pauses: number[] = [];
  return {
    pauses,
    clock: {
      now: () => now,
      pause: (ms: number) => {
        pauses.push(ms);
        now += ms;
        return Promise.resolve();
      },
    },
  };
}

const EMPTY_TIMELINE = { timelineSnapshots: [], timelineEvents: [], timelineInsights: [] };

describe("the staged run", () => {
  it("reads only what the frame lacks, stage by stage, with 6 s of pauses", async () => {
    const { input, calls, reads } = backend();
    const { clock, pauses } = fakeClock();
    const stages: number[] = [];
    const report = await runCheckupStages(
      {
        metrics: input.metrics,
        analysis: { ...input.analysis, healthScore: 70 } as never,
        ...EMPTY_TIMELINE,
      },
      reads,
      clock,
      (s) => stages.push(s),
    );
    expect(calls).toEqual(["fetchSystemInfo", "fetchProcesses", "fetchStartupApps"]);
    expect(stages).toEqual([0, 1, 2, 3, 4, 5, 6, 7]);
    expect(pauses).toEqual(Array(8).fill(750));
    expect(report.timestamp).toBe(NOW + 6000);
    expect(report.durationMs).toBe(6000);
    expect(report.categories.find((c) => c.id === "analysis")?.score).toBe(70);
  });

  it("asks the backend for metrics and analysis when the frame has none yet", async () => {
    const { calls, reads } = backend();
    await runCheckupStages(
      { metrics: null, analysis: null, ...EMPTY_TIMELINE },
      reads,
      fakeClock().clock,
      () => undefined,
    );
    expect(calls).toEqual([
      "fetchMetrics",
      "fetchSystemInfo",
      "fetchProcesses",
      "fetchStartupApps",
      "runAnalysis",
    ]);
  });

  it.each([
    "fetchMetrics",
    "fetchSystemInfo",
    "fetchProcesses",
    "fetchStartupApps",
    "runAnalysis",
  ] as const)(
    "ends with the backend's sentence when %s fails, building no report",
    async (failing) => {
      const { reads } = backend(failing);
      const run = runCheckupStages(
        { metrics: null, analysis: null, ...EMPTY_TIMELINE },
        reads,
        fakeClock().clock,
        () => undefined,
      );
      await expect(run).rejects.toThrow("Windows could not be read (os error 5)");
    },
  );
});

describe("checkupProgress", () => {
  it("steps through the eight stages and rests at 0 or 100", () => {
    expect(CHECKUP_STAGES.map((_, stage) => checkupProgress(true, stage, false))).toEqual([
      13, 25, 38, 50, 63, 75, 88, 100,
    ]);
    expect(checkupProgress(false, 3, true)).toBe(100);
    expect(checkupProgress(false, 3, false)).toBe(0);
  });
});
