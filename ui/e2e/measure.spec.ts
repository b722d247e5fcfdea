import { writeFileSync } from "node:fs";
import { expect, test } from "@playwright/test";
import { artifact } from "./artifacts";

// Not a pass/fail figure: records how long Chromium takes from navigation to the first paint
// of the dashboard, for people to read in build/artifacts/page/first-paint.json.
test("time from navigation to the first dashboard paint", async ({ page }) => {
  test.setTimeout(120_000);
  await page.addInitScript(() => {
    const seen = () => {
      if (!document.querySelector(".status-card")) return false;
      requestAnimationFrame(() => {
        // The frame after the one that laid out the dashboard has been painted.
        requestAnimationFrame(() => {
          (window as unknown as { dashboardPaintMs: number }).dashboardPaintMs = performance.now();
        });
      });
      return true;
    };
    new MutationObserver((_, observer) => {
      if (seen()) observer.disconnect();
    }).observe(document, { childList: true, subtree: true });
  });
  const runs: { dashboardMs: number; firstContentfulPaintMs: number }[] = [];
  for (let i = 0; i < 5; i++) {
    await page.goto("./");
    await expect.poll(() => page.evaluate(() => "dashboardPaintMs" in window)).toBe(true);
    runs.push(
      await page.evaluate(() => ({
        dashboardMs: (window as unknown as { dashboardPaintMs: number }).dashboardPaintMs,
        firstContentfulPaintMs:
          performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? NaN,
      })),
    );
  }
  const median = (values: number[]) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const result = {
    medianDashboardMs: median(runs.map((r) => r.dashboardMs)),
    medianFirstContentfulPaintMs: median(runs.map((r) => r.firstContentfulPaintMs)),
    runs,
  };
  writeFileSync(artifact("first-paint.json"), JSON.stringify(result, null, 2));
  console.log(`dashboard painted after ${result.medianDashboardMs?.toFixed(0)} ms (median of 5)`);
});
