// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/preact";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { createClient } from "../client/client";
import { createDemo } from "../client/demo";
import { createTimelineRecorder } from "../recorder/recorder";
import { localTimelineStorage } from "../recorder/timelineStorage";
import { seeded } from "../testing/seeded";
import { Frame } from "./Frame";

/** Lets the fake clock run `ms` and the page settle. */
async function pass(ms: number): Promise<void> {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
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

function demoClient() {
  const client = createClient(
    false,
    () => () => Promise.resolve(null),
    createDemo(seeded(4), 0, () => 0),
  );
  vi.spyOn(client, "fetchMetrics");
  vi.spyOn(client, "runAnalysis");
  return client;
}

it("polls metrics and analysis at once and every 2 s, and restarts both on a new interval", async () => {
  const client = demoClient();
  render(<Frame client={client} />);
  await pass(0);
  expect(client.fetchMetrics).toHaveBeenCalledTimes(1);
  expect(client.runAnalysis).toHaveBeenCalledTimes(1);
  await pass(4000);
  expect(client.fetchMetrics).toHaveBeenCalledTimes(3);

  fireEvent.click(screen.getByRole("button", { name: "Settings" }));
  fireEvent.click(screen.getByRole("button", { name: "Fast (1s)" }));
  await pass(0);
  expect(localStorage.getItem("orvane.refreshMs")).toBe("1000");
  expect(client.fetchMetrics).toHaveBeenCalledTimes(4);
  expect(client.runAnalysis).toHaveBeenCalledTimes(4);
  await pass(3000);
  expect(client.fetchMetrics).toHaveBeenCalledTimes(7);
});

it("starts from the stored interval", async () => {
  localStorage.setItem("orvane.refreshMs", "5000");
  const client = demoClient();
  render(<Frame client={client} />);
  await pass(4999);
  expect(client.fetchMetrics).toHaveBeenCalledTimes(1);
  await pass(1);
  expect(client.fetchMetrics).toHaveBeenCalledTimes(2);
});

it("keeps polling on every page and shows only the active one", async () => {
  const client = demoClient();
  const { container } = render(<Frame client={client} />);
  await pass(0);
  expect(container.querySelector(".status-card")).not.toBeNull();
  fireEvent.click(screen.getByRole("button", { name: "Assistant" }));
  expect(container.querySelector(".status-card")).toBeNull();
  expect(container.querySelector(".page-header h1")?.textContent).toBe("Assistant");
  await pass(2000);
  expect(client.fetchMetrics).toHaveBeenCalledTimes(2);
  expect(container.querySelector(".sidebar .status-badge")).not.toBeNull();
});

it("records every metrics sample into the stored timeline that the dashboard draws", async () => {
  const client = demoClient();
  const { container } = render(<Frame client={client} />);
  await pass(0);
  const timelineCard = () =>
    [...container.querySelectorAll(".card")].find((card) =>
      card.textContent.startsWith("Performance Timeline"),
    );
  expect(timelineCard()?.querySelectorAll(".sparkline-empty")).toHaveLength(2);
  await pass(2000);
  const stored = localTimelineStorage(localStorage)
    .load()
    .snapshots.map((s) => s.timestamp);
  const start = stored[0] ?? Number.NaN;
  expect(stored).toEqual([start, start + 2000]);
  expect(timelineCard()?.querySelectorAll("canvas.sparkline")).toHaveLength(2);
});

it("keeps the timeline stored by an earlier run ahead of the new samples", async () => {
  const client = demoClient();
  const yesterday = createTimelineRecorder(client, localTimelineStorage(localStorage));
  await yesterday.load();
  const earlier = Date.now() - 3_600_000;
  yesterday.record(await client.fetchMetrics(), null, earlier);
  const { container } = render(<Frame client={client} />);
  await pass(0);
  expect(container.querySelector(".status-card")).not.toBeNull();
  await pass(2000);
  const stored = localTimelineStorage(localStorage)
    .load()
    .snapshots.map((s) => s.timestamp);
  const start = stored[1] ?? Number.NaN;
  expect(stored).toEqual([earlier, start, start + 2000]);
});
