import { execFileSync } from "node:child_process";
import { expect, test, type Page } from "@playwright/test";
import { artifact } from "./artifacts";

// A stored timeline with a CPU spike and a later disk spike, in the recorder's stored form.
function seed(now: number) {
  const s: number[][] = [];
  for (let i = 0; i < 600; i++) {
    const spike = i >= 400 && i < 405;
    s.push([
      now - (600 - i) * 2000,
      spike ? 96 : 15 + (i % 9),
      50,
      8000,
      spike ? 120 : i % 5,
      1,
      95,
      0,
    ]);
  }
  const base = {
    severity: "severe",
    explanation: "The processor crossed 90% usage.",
    whyItMatters: "Foreground work has to wait.",
    likelyProcesses: [{ pid: 4, name: "render.exe", cpu: 61.2, ramMb: 1800 }],
  };
  const spikeAt = s[400]?.[0] ?? now;
  const diskAt = s[500]?.[0] ?? now;
  const events = [
    {
      id: `cpu_spike-${spikeAt}`,
      timestamp: spikeAt,
      type: "cpu_spike",
      title: "CPU spiked to 96%.",
      ...base,
    },
    {
      id: `disk_spike-${diskAt}`,
      timestamp: diskAt,
      type: "disk_spike",
      title: "Disk throughput jumped.",
      ...base,
    },
  ];
  return { text: JSON.stringify({ v: 1, s, e: events }), spikeAt };
}

async function open(page: Page) {
  await page.goto("./");
  const { text, spikeAt } = seed(Date.now());
  await page.evaluate((t) => {
    localStorage.setItem("orvane.performanceTimeline", t);
  }, text);
  await page.reload();
  await expect(page.locator(".status-card")).toBeVisible();
  return spikeAt;
}

test("a recorded spike is a marker on every chart and opens in Event Details", async ({ page }) => {
  // Tall enough for every chart to be in the window, and so drawn, for the screenshot.
  await page.setViewportSize({ width: 1280, height: 2000 });
  await open(page);
  await page.getByRole("button", { name: "Performance Timeline" }).click();
  const spike = page.locator('.timeline-marker[aria-label="CPU spiked to 96%."]');
  await expect(spike).toHaveCount(5);
  await spike.first().click();
  await expect(page.locator(".timeline-event-title")).toHaveText("CPU spiked to 96%.");
  await expect(page.locator(".timeline-marker.selected")).toHaveCount(5);
  await page.screenshot({ path: artifact("timeline.png"), fullPage: true });
});

test("a chart below the window is drawn when it scrolls into view", async ({ page }) => {
  await open(page);
  await page.getByRole("button", { name: "Performance Timeline" }).click();
  const charts = page.locator(".timeline-chart");
  const lines = (chart: ReturnType<Page["locator"]>) => chart.locator("path.timeline-line");
  await expect(lines(charts.first())).toHaveCount(1);
  await expect(lines(charts.last())).toHaveCount(0);
  await charts.last().scrollIntoViewIfNeeded();
  await expect(lines(charts.last())).toHaveCount(1);
});

test("the pointer over a chart shows the nearest point's value and time", async ({ page }) => {
  await open(page);
  await page.getByRole("button", { name: "Performance Timeline" }).click();
  const area = page.locator(".timeline-chart-area").first();
  const box = await area.boundingBox();
  if (!box) throw new Error("the CPU chart is not drawn");
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await expect(area.locator(".timeline-hover-dot")).toHaveCount(1);
  await expect(area.locator(".timeline-tooltip-value")).toHaveText(/^\d+(\.\d)?%$/);
  await page.mouse.move(box.x + box.width / 2, box.y - 40);
  await expect(area.locator(".timeline-tooltip")).toHaveCount(0);
});

test("the timeline exports download with their names and media types", async ({ page }) => {
  await open(page);
  await page.getByRole("button", { name: "Performance Timeline" }).click();
  await page.evaluate(() => {
    const seen: string[] = [];
    (window as unknown as { blobTypes: string[] }).blobTypes = seen;
    const create = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (blob: Blob | MediaSource) => {
      seen.push((blob as Blob).type);
      return create(blob);
    };
  });
  const names: string[] = [];
  for (const label of ["Report", "JSON", "CSV", "Text"]) {
    const download = page.waitForEvent("download");
    await page.locator(".page-actions").getByRole("button", { name: label, exact: true }).click();
    names.push((await download).suggestedFilename());
  }
  expect(names).toEqual([
    "orvane-timeline.md",
    "orvane-timeline.json",
    "orvane-timeline.csv",
    "orvane-timeline.txt",
  ]);
  expect(
    await page.evaluate(() => (window as unknown as { blobTypes: string[] }).blobTypes),
  ).toEqual(["text/plain", "application/json", "text/csv", "text/plain"]);
});

test("a replay opened from the Dashboard shows that event and exports under its UTC date", async ({
  page,
}) => {
  const spikeAt = await open(page);
  await page.locator(".dash-event", { hasText: "CPU spiked to 96%." }).click();
  await expect(page.locator(".page-header h1")).toHaveText("Performance Recorder");
  await expect(page.locator(".recorder-event-title")).toHaveText("CPU spiked to 96%.");
  const date = new Date(spikeAt).toISOString().slice(0, 10);
  const names: string[] = [];
  for (const label of ["PDF", "JSON", "Markdown", "Problem report"]) {
    const download = page.waitForEvent("download");
    await page.locator(".recorder-exports").getByRole("button", { name: label }).click();
    const file = await download;
    names.push(file.suggestedFilename());
    if (label === "PDF") await file.saveAs(artifact("replay.pdf"));
  }
  expect(names).toEqual(
    ["pdf", "json", "md", "txt"].map((x) => `orvane-problem-replay-${date}.${x}`),
  );
  const check = execFileSync("qpdf", ["--check", artifact("replay.pdf")], { encoding: "utf8" });
  expect(check).toContain("No syntax or stream encoding errors found");
  const text = execFileSync("pdftotext", [artifact("replay.pdf"), "-"], { encoding: "utf8" });
  expect(text).toContain("Event: CPU spike");
  await page.screenshot({ path: artifact("recorder.png"), fullPage: true });
});
