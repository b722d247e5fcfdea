// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/preact";
import { afterAll, afterEach, describe, expect, it, vi } from "vitest";
import type { AnalysisResult, LiveMetrics } from "../../client/types";
import { emptyHistory } from "../../frame/metricsHistory";
import type { TimelineEvent, TimelineSnapshot } from "../../recorder/timeline";
import { standInCanvases, strokedLine } from "../../testing/canvasStandIn";
import { Dashboard } from "./Dashboard";

const canvases = standInCanvases();
afterEach(cleanup);
afterAll(canvases.restore);

const METRICS: LiveMetrics = {
  cpu: 42.5,
  ram: { usedMb: 6246.4, totalMb: 16384 },
  disk: { readMbps: 3.25, writeMbps: 0.04, activePct: 12.4 },
  network: { downMbps: 5.05, upMbps: 0.25 },
  gpu: null,
  status: "pressure",
};

const ANALYSIS: AnalysisResult = {
  healthScore: 75,
  severity: "minor",
  summary: "s",
  issues: [],
  recommendations: [],
  estimatedPerformanceImpact: "",
  confidenceScore: 78,
  analysisDurationMs: 1,
};

function event(id: string, type: string, timestamp: number): TimelineEvent {
  return {
    id,
    type,
    timestamp,
    severity: "minor",
    title: `title ${id}`,
    explanation: "",
    whyItMatters: "",
    likelyProcesses: [],
  };
}

function snapshot(timestamp: number, cpu: number): TimelineSnapshot {
  return {
    timestamp,
    cpu,
    ramPct: 40,
    ramUsedMb: 6000,
    diskThroughputMbps: 0,
    networkThroughputMbps: 0,
    healthScore: 90,
    severity: "healthy",
  };
}

type DashboardProps = Parameters<typeof Dashboard>[0];

function show(props: Partial<DashboardProps> = {}) {
  const actions = {
    onViewAnalysis: vi.fn(),
    onViewTimeline: vi.fn(),
    onOpenReplay: vi.fn(),
    onStartCheckup: vi.fn(),
  };
  const shown: DashboardProps = {
    metrics: METRICS,
    metricsFailure: null,
    history: emptyHistory(),
    analysis: null,
    analysisFailure: null,
    timelineSnapshots: [],
    timelineEvents: [],
    checkup: null,
    ...actions,
    ...props,
  };
  const view = render(<Dashboard {...shown} />);
  const update = (change: Partial<DashboardProps>) => {
    view.rerender(<Dashboard {...shown} {...change} />);
  };
  return { ...view, actions, update };
}

function card(title: string): HTMLElement {
  const heading = screen.getByText(title, { selector: ".card-title" });
  const section = heading.closest<HTMLElement>(".card");
  if (!section) throw new Error(`no card ${title}`);
  return section;
}

describe("Dashboard", () => {
  it("waits for the first sample with its title and one dim line", () => {
    const { container } = show({ metrics: null });
    expect(container.textContent).toBe("DashboardReading system activity…");
  });

  it("keeps the last figures when a read fails and says which could not be read", () => {
    show({
      metricsFailure: "metrics state lock poisoned: poisoned lock: another task failed inside",
      analysis: ANALYSIS,
      analysisFailure: "Orvane could not reach its backend.",
    });
    expect(screen.getAllByRole("status").map((line) => line.textContent)).toEqual([
      "Could not read live metrics: metrics state lock poisoned: poisoned lock: another task failed inside",
      "Could not read the analysis: Orvane could not reach its backend.",
    ]);
    expect(card("CPU").textContent).toContain("43%");
    expect(card("Performance Analysis").textContent).toContain("75Good");
  });

  it("says why it still waits when no read has worked yet", () => {
    const { container } = show({ metrics: null, metricsFailure: "command get_metrics not found" });
    expect(container.textContent).toBe(
      "DashboardReading system activity…Could not read live metrics: command get_metrics not found",
    );
  });

  it("writes the figures with the stated decimals", () => {
    show();
    expect(card("CPU").textContent).toContain("43%");
    expect(card("Memory").textContent).toContain("38%6.1 of 16 GB in use");
    expect(card("Disk").textContent).toContain("12%Read 3.3 MB/s · Write 0.0 MB/s");
    expect(card("Network").textContent).toContain("5.1 MbpsDown 5.1 · Up 0.3 Mbps");
    expect(screen.getByText(/Your PC is working hard/)).toBeTruthy();
  });

  it("follows each new sample in its figures, bars and sparklines", async () => {
    const history = { ...emptyHistory(), cpu: [10, 20] };
    const view = show({ history });
    const cpu = card("CPU");
    const fill = () => cpu.querySelector<HTMLElement>(".usage-bar-fill")?.style.transform;
    const line = () => strokedLine(canvases.penOf(cpu.querySelector("canvas.sparkline")));
    expect(fill()).toBe("translateX(-57.0%)");
    const before = line();
    view.update({ metrics: { ...METRICS, cpu: 90.4 }, history: { ...history, cpu: [10, 90.4] } });
    expect(cpu.textContent).toContain("90%");
    await vi.waitFor(
      () => {
        expect(fill()).toBe("translateX(-10.0%)");
      },
      { timeout: 10_000 },
    );
    expect(cpu.querySelector<HTMLElement>(".usage-bar-fill")?.style.backgroundColor).toBe(
      "var(--red)",
    );
    expect(line()).not.toBe(before);
  });

  it("shows a missing GPU as a dash with no bar", () => {
    show();
    const gpu = card("GPU");
    expect(gpu.textContent).toBe("GPU—No dedicated GPU detected");
    expect(gpu.querySelector(".usage-bar")).toBeNull();
  });

  it("labels the analysis score and names the first issue or the all-clear", () => {
    show({ analysis: ANALYSIS });
    expect(card("Performance Analysis").textContent).toContain(
      "75GoodNo specific slowdown detected.",
    );
    cleanup();
    show();
    expect(card("Performance Analysis").textContent).toContain("Analyzing system state…");
  });

  it("keeps Open Replay disabled without events and opens the newest replayable one", () => {
    const { actions } = show();
    const open = screen.getByRole("button", { name: "Open Replay" });
    expect((open as HTMLButtonElement).disabled).toBe(true);
    cleanup();
    const events = [
      event("a", "cpu_spike", 1),
      event("b", "long_idle", 5),
      event("c", "disk_spike", 3),
    ];
    const again = show({ timelineEvents: events });
    const buttons = card("Recent Performance Events").querySelectorAll(".dash-event");
    expect([...buttons].map((b) => b.textContent)).toEqual([
      "Disk spiketitle c",
      "CPU spiketitle a",
    ]);
    fireEvent.click(screen.getByRole("button", { name: "Open Replay" }));
    expect(again.actions.onOpenReplay).toHaveBeenCalledWith("c");
    expect(actions.onOpenReplay).not.toHaveBeenCalled();
  });

  it("graphs the timeline's last hour and follows each new snapshot", async () => {
    const now = Date.now();
    const old = snapshot(now - 7_200_000, 100);
    const hour = [snapshot(now - 1_800_000, 10), snapshot(now - 600_000, 80)];
    const cpuGraph = () =>
      strokedLine(canvases.penOf(card("Performance Timeline").querySelector("canvas.sparkline")));
    const painted = async () => {
      await vi.waitFor(() => {
        expect(cpuGraph()).toBeDefined();
      });
      return cpuGraph();
    };
    show({ timelineSnapshots: hour });
    const lastHourAlone = await painted();
    cleanup();
    const view = show({ timelineSnapshots: [old, ...hour] });
    expect(await painted()).toBe(lastHourAlone);
    view.update({ timelineSnapshots: [old, ...hour, snapshot(now, 30)] });
    await vi.waitFor(() => {
      expect(cpuGraph()).not.toBe(lastHourAlone);
    });
  });

  it("shows both last-hour graphs empty without snapshots, and Start Checkup still works", () => {
    const { actions } = show();
    expect(card("Performance Timeline").querySelectorAll(".sparkline-empty")).toHaveLength(2);
    fireEvent.click(screen.getByRole("button", { name: "Start Checkup" }));
    expect(actions.onStartCheckup).toHaveBeenCalledOnce();
    expect(card("PC Checkup").textContent).toContain("No checkup has been run yet.");
  });
});
