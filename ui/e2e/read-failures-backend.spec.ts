import type { Page } from "@playwright/test";
import { openPage } from "./pages-helpers";
import { expect, test } from "./shell";

test.describe.configure({ timeout: 90_000 });

const SENTENCE = "metrics state lock poisoned: poisoned lock: another task failed inside";

// Texts only the demo data carries; none may appear inside the shell.
const DEMO_TEXTS = [
  "chrome.exe",
  "Teams.exe",
  "Steam",
  "Samsung SSD 990 EVO",
  "NVIDIA GeForce RTX 4060",
  "mock",
  "Windows 11 Pro 24H2",
];

async function expectNoDemoData(page: Page) {
  const text = (await page.locator("main").textContent()) ?? "";
  for (const demo of DEMO_TEXTS) expect(text, `demo text ${demo}`).not.toContain(demo);
}

// One command fails at a time; its page says so with the backend's sentence, in one line.
const CASES = [
  { command: "get_metrics", page: "Dashboard", what: "live metrics" },
  { command: "analyze_system", page: "Performance Analysis", what: "the analysis" },
  { command: "get_processes", page: "Processes", what: "the process list" },
  { command: "get_startup_apps", page: "Startup Apps", what: "the startup apps" },
  { command: "get_system_info", page: "System Health", what: "the system information" },
  { command: "get_hardware_status", page: "Hardware Monitor", what: "the hardware status" },
];

for (const c of CASES) {
  test(`${c.command} failing from the start: ${c.page} says it could not read, never shows demo data`, async ({
    page,
    backend,
    failing,
  }) => {
    failing.set(c.command, SENTENCE);
    await page.goto("./");
    if (c.page !== "Dashboard") await openPage(page, c.page);
    await expect(page.getByText(`Could not read ${c.what}: ${SENTENCE}`)).toBeVisible();
    await expectNoDemoData(page);
    // The other pollers may still be on their way when the failure shows.
    await expect
      .poll(() => backend.calls.length, { message: "the other commands reach the real backend" })
      .toBeGreaterThan(0);
  });
}

test("a read that fails after good ones keeps the last figures and records nothing", async ({
  page,
  backend,
  failing,
}) => {
  await page.goto("./");
  await openPage(page, "Processes");
  const names = page.locator(".process-table .processes-name");
  await expect(names.first()).toBeVisible();
  const history = () =>
    page.evaluate(
      () =>
        (JSON.parse(localStorage.getItem("orvane.analysisHistory") ?? "[]") as unknown[]).length,
    );
  await expect.poll(history).toBeGreaterThan(0);

  failing.set("get_processes", SENTENCE);
  failing.set("analyze_system", SENTENCE);
  await expect(page.getByText(`Could not read the process list: ${SENTENCE}`)).toBeVisible();
  const kept = await names.count();
  expect(kept).toBeGreaterThan(0);
  const stored = await history();
  await page.waitForTimeout(4500);
  expect(await history(), "a failed analysis is not stored").toBe(stored);
  await expect(names).toHaveCount(kept);
  await expectNoDemoData(page);

  const asked = backend.calls.length;
  failing.clear();
  await expect(page.getByText(/Could not read/)).toHaveCount(0, { timeout: 10_000 });
  expect(backend.calls.length).toBeGreaterThan(asked);
});
