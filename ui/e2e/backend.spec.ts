import type { Page } from "@playwright/test";
import { artifact } from "./artifacts";
import { fixed } from "../src/format/number";
import type { StdioBackend } from "./cli";
import { expectDrawnLine } from "./sparklines";
import { expect, test } from "./shell";

interface Metrics {
  ram: { usedMb: number; totalMb: number };
  gpu: { name: string; usagePct: number } | null;
  status: "healthy" | "pressure" | "slowdown";
}

const BADGE: Record<Metrics["status"], string> = {
  healthy: "Healthy",
  pressure: "Under Pressure",
  slowdown: "Slowdown Detected",
};

/** The dashboard card with this title. */
function card(page: Page, title: string) {
  return page.locator(".card").filter({
    has: page.locator(".card-title", { hasText: new RegExp(`^${title}$`) }),
  });
}

function latestMetrics(backend: StdioBackend): Metrics | null | undefined {
  const calls = backend.calls.filter((c) => c.cmd === "get_metrics");
  const last = calls[calls.length - 1];
  if (!last) return undefined;
  return "ok" in last.answer ? (last.answer.ok as Metrics) : null;
}

test("the dashboard shows this machine's figures and the badge follows them", async ({
  page,
  backend,
}) => {
  await page.goto("./");
  await expect(page.locator(".status-card")).toBeVisible();
  await expect
    .poll(() => backend.calls.filter((c) => c.cmd === "get_metrics").length)
    .toBeGreaterThan(2);

  const metrics = latestMetrics(backend);
  const memory = card(page, "Memory").locator(".card-detail");
  expect(metrics, "get_metrics answered").toBeTruthy();
  if (!metrics) return;
  // The real total, which the demo (16 GB) would not show on most machines.
  const totalGb = fixed(metrics.ram.totalMb / 1024, 0);
  await expect(memory).toHaveText(new RegExp(` of ${totalGb} GB in use$`));
  await expect
    .poll(async () => {
      const status = latestMetrics(backend);
      const shown = await page.locator(".sidebar .status-badge").textContent();
      return status ? shown === BADGE[status.status] : false;
    })
    .toBe(true);
  const gpu = card(page, "GPU");
  if (metrics.gpu) await expect(gpu.locator(".card-detail")).toHaveText(metrics.gpu.name);
  else await expect(gpu).toContainText("No dedicated GPU detected");
  // Several live samples draw a line in the CPU card.
  await expectDrawnLine(card(page, "CPU").locator("canvas.sparkline"));
  await page.screenshot({ path: artifact("dashboard-backend-1280x800.png") });
});

test("every read goes to the backend with an empty argument object", async ({ page, backend }) => {
  await page.goto("./");
  await expect(page.locator(".status-card")).toBeVisible();
  await expect.poll(() => backend.calls.some((c) => c.cmd === "analyze_system")).toBe(true);
  for (const call of backend.calls) expect(call.args).toEqual({});
  // The real diagnosis is shown as it came.
  const analysis = backend.calls.find((c) => c.cmd === "analyze_system");
  expect(analysis?.answer).toHaveProperty("ok");
  const score = page.locator(".dash-score-value");
  await expect(score).toHaveText(/^\d+$/);
});
