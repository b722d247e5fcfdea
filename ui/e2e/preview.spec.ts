import { expect, test, type Page } from "@playwright/test";
import { artifact } from "./artifacts";
import { expectDrawnLine } from "./sparklines";

const PAGES = [
  "Dashboard",
  "Processes",
  "Startup Apps",
  "System Health",
  "Hardware Monitor",
  "PC Checkup",
  "Performance Recorder",
  "Performance Analysis",
  "Performance Timeline",
  "Assistant",
  "Settings",
];

test.beforeEach(async ({ page }) => {
  await page.goto("./");
  await expect(page.locator(".status-card")).toBeVisible();
});

test("the sidebar lists the eleven pages in order and opens each one", async ({ page }) => {
  const nav = page.locator(".nav-item");
  await expect(nav).toHaveText(PAGES);
  for (const label of PAGES) {
    await nav.filter({ hasText: label }).click();
    await expect(page.locator(".nav-item-active")).toHaveText(label);
    await expect(page.locator(".page-header h1")).toHaveText(label);
  }
});

test("the badge shows the live status in its colour", async ({ page }) => {
  const badge = page.locator(".sidebar .status-badge");
  await expect(badge).toHaveText(/^(Healthy|Under Pressure|Slowdown Detected)$/);
  const colours: Record<string, string> = {
    Healthy: "rgb(52, 211, 153)",
    "Under Pressure": "rgb(251, 191, 36)",
    "Slowdown Detected": "rgb(248, 113, 113)",
  };
  const label = (await badge.textContent()) ?? "";
  await expect(badge).toHaveCSS("color", colours[label] ?? "");
  await expect(page.locator(".status-card .status-badge")).toBeVisible();
});

/**
 * Every slide the usage bars are given while `ms` pass. All of them: a bar whose figure moves by
 * less than two points in that time reaches it without a step between.
 */
async function barSlides(page: Page, ms: number): Promise<string[]> {
  return page.evaluate(
    (ms) =>
      new Promise<string[]>((resolve) => {
        const seen: string[] = [];
        const watch = new MutationObserver((changes) => {
          for (const change of changes) seen.push((change.target as HTMLElement).style.transform);
        });
        for (const fill of document.querySelectorAll(".usage-bar-fill")) {
          watch.observe(fill, { attributes: true, attributeFilter: ["style"] });
        }
        setTimeout(() => {
          watch.disconnect();
          resolve(seen);
        }, ms);
      }),
    ms,
  );
}

// A bar comes to rest on the whole percent its card writes; only a glide passes between them.
const atRest = (slide: string) => /^translateX\(-?\d+(\.0)?%\)$/.test(slide);

test("bars glide, and stand still for a user who asked to reduce motion", async ({ page }) => {
  const fill = page.locator(".usage-bar-fill").first();
  await expect(fill).toHaveCSS("transition-duration", "0.5s");
  expect((await barSlides(page, 7000)).some((slide) => !atRest(slide))).toBe(true);
  await page.emulateMedia({ reducedMotion: "reduce" });
  await expect(fill).toHaveCSS("transition-duration", "0s");
  await expect(fill).toHaveCSS("animation-name", "none");
  const jumps = await barSlides(page, 7000);
  expect(jumps.length).toBeGreaterThan(0);
  expect(jumps.every(atRest)).toBe(true);
});

test("the refresh chip persists across a reload", async ({ page }) => {
  await page.getByRole("button", { name: "Settings" }).click();
  await expect(page.locator(".chip-active").first()).toHaveText("Normal (2s)");
  await page.getByRole("button", { name: "Fast (1s)" }).click();
  await expect(page.getByRole("button", { name: "Fast (1s)" })).toHaveClass(/chip-active/);
  expect(await page.evaluate(() => localStorage.getItem("orvane.refreshMs"))).toBe("1000");
  await page.reload();
  await page.getByRole("button", { name: "Settings" }).click();
  await expect(page.getByRole("button", { name: "Fast (1s)" })).toHaveClass(/chip-active/);
  await expect(page.getByRole("button", { name: "Normal (2s)" })).not.toHaveClass(/chip-active/);
});

test("a stored interval that is not a choice reads as Normal", async ({ page }) => {
  await page.evaluate(() => {
    localStorage.setItem("orvane.refreshMs", "3000");
  });
  await page.reload();
  await page.getByRole("button", { name: "Settings" }).click();
  await expect(page.locator(".chip-active").first()).toHaveText("Normal (2s)");
});

test("the dashboard at 1280 × 800", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  // A few samples so the sparklines have a line to draw.
  await expectDrawnLine(page.locator(".card").nth(2).locator("canvas.sparkline"));
  await page.screenshot({ path: artifact("dashboard-1280x800.png") });
});

test("the dashboard at 900 × 620", async ({ page }) => {
  await page.setViewportSize({ width: 900, height: 620 });
  await expectDrawnLine(page.locator(".card").nth(2).locator("canvas.sparkline"));
  await expect(page.locator(".sidebar")).toHaveCSS("width", "64px");
  await page.screenshot({ path: artifact("dashboard-900x620.png") });
});

test("below 900 px the sidebar shows its icons alone", async ({ page }) => {
  await page.setViewportSize({ width: 880, height: 700 });
  await expect(page.locator(".sidebar")).toHaveCSS("width", "64px");
  await expect(page.locator(".nav-label").first()).toBeHidden();
  await expect(page.locator(".brand-text")).toBeHidden();
  await expect(page.locator(".sidebar-footer")).toBeHidden();
  await expect(page.locator(".nav-item svg")).toHaveCount(11);
  await page.getByRole("button", { name: "Settings" }).click();
  await expect(page.locator(".page-header h1")).toHaveText("Settings");
  await page.screenshot({ path: artifact("settings-880x700.png") });
  await page.setViewportSize({ width: 1280, height: 800 });
  await expect(page.locator(".sidebar")).toHaveCSS("width", "232px");
  await expect(page.locator(".nav-label").first()).toBeVisible();
});
