// @vitest-environment happy-dom
import { act, cleanup, screen } from "@testing-library/preact";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { AnalysisResult, SystemInfo } from "../../client/types";
import { CHECKUP_HISTORY_KEY } from "../../reports/checkup/history";
import { quietInput } from "../../testing/checkupInput";
import { fakeClient, renderWithClient } from "../../testing/fakeClient";
import { CheckupPage, type CheckupPageProps } from "./CheckupPage";

const input = quietInput();
const ANALYSIS: AnalysisResult = {
  ...input.analysis,
  severity: "healthy",
  estimatedPerformanceImpact: "Low",
  confidenceScore: 90,
  analysisDurationMs: 2,
};
const SYSTEM_INFO = {
  ...input.systemInfo,
  windowsVersion: "Windows 11",
  battery: null,
  temperatureC: null,
  warnings: [],
} as SystemInfo;

function props(change: Partial<CheckupPageProps> = {}): CheckupPageProps {
  return {
    metrics: input.metrics,
    analysis: ANALYSIS,
    timelineSnapshots: [],
    timelineEvents: [],
    timelineInsights: [],
    autoStartToken: 0,
    autoStarted: { current: 0 },
    navigate: () => undefined,
    ...change,
  };
}

function backend(fetchSystemInfo = () => Promise.resolve(SYSTEM_INFO)) {
  return fakeClient({
    fetchSystemInfo: vi.fn(fetchSystemInfo),
    fetchProcesses: () => Promise.resolve([]),
    fetchStartupApps: () => Promise.resolve([]),
  });
}

const heading = () => document.querySelector(".checkup-scan-heading")?.textContent;
const stored = () => JSON.parse(localStorage.getItem(CHECKUP_HISTORY_KEY) ?? "[]") as unknown[];

async function wait(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

const runToTheEnd = () => wait(8 * 750);

async function pressStart() {
  await act(() => {
    screen.getByRole("button", { name: "Start Checkup" }).click();
  });
}

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("the checkup page", () => {
  it("starts one run per Dashboard press, and none on a later visit", async () => {
    const client = backend();
    const autoStarted = { current: 0 };
    const first = renderWithClient(
      client,
      <CheckupPage {...props({ autoStartToken: 1, autoStarted })} />,
    );
    expect(screen.getByRole("button", { name: "Checkup Running..." })).toHaveProperty(
      "disabled",
      true,
    );
    expect(heading()).toBe("Preparing checkup");
    await runToTheEnd();
    expect(heading()).toBe("Checkup complete");
    expect(stored()).toHaveLength(1);
    first.unmount();

    // Back on the page later with the same token: the report is there, no new run.
    renderWithClient(client, <CheckupPage {...props({ autoStartToken: 1, autoStarted })} />);
    await runToTheEnd();
    expect(client.fetchSystemInfo).toHaveBeenCalledTimes(1);
    expect(heading()).toBe("Checkup complete");
    expect(screen.getByRole("button", { name: "Start Checkup" })).toHaveProperty("disabled", false);
  });

  it("ends a run whose read fails with the backend's sentence, keeping the last report", async () => {
    const good = renderWithClient(backend(), <CheckupPage {...props()} />);
    await pressStart();
    await runToTheEnd();
    const before = stored();
    const score = document.querySelector(".checkup-overall-score")?.textContent;
    good.unmount();

    const failing = backend(() => Promise.reject(new Error("Access is denied. (os error 5)")));
    renderWithClient(failing, <CheckupPage {...props()} />);
    await pressStart();
    await runToTheEnd();
    expect(screen.getByRole("alert").textContent).toBe("Access is denied. (os error 5)");
    expect(document.querySelector(".checkup-overall-score")?.textContent).toBe(score);
    expect(stored()).toEqual(before);
    expect(screen.getByRole("button", { name: "Start Checkup" })).toHaveProperty("disabled", false);
  });

  it("says the checkup failed when the failure has no words", async () => {
    renderWithClient(
      backend(() => Promise.reject(new Error(""))),
      <CheckupPage {...props()} />,
    );
    await pressStart();
    await runToTheEnd();
    expect(screen.getByRole("alert").textContent).toBe("Checkup failed.");
    expect(document.querySelector(".checkup-empty")).not.toBeNull();
  });

  it("neither shows nor saves the report of a run whose page was left", async () => {
    const page = renderWithClient(backend(), <CheckupPage {...props({ autoStartToken: 1 })} />);
    await wait(750);
    page.unmount();
    await runToTheEnd();
    expect(stored()).toEqual([]);
  });
});
