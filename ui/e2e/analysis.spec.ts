import { expect, test } from "@playwright/test";
import { openPage } from "./pages-helpers";

const KEY = "orvane.analysisHistory";

function stored(i: number) {
  return {
    timestamp: Date.UTC(2026, 0, 1, 8, i),
    healthScore: 60 + i,
    severity: "moderate",
    summary: `stored ${i}`,
  };
}

test("the analysis page shows the latest diagnosis and the newest ten of the history", async ({
  page,
}) => {
  const history = [...Array.from({ length: 12 }, (_, i) => stored(i)), 7, null, { summary: "x" }];
  await page.addInitScript(
    ([key, text]) => {
      if (!sessionStorage.getItem("seeded")) {
        localStorage.setItem(key, text);
        sessionStorage.setItem("seeded", "1");
      }
    },
    [KEY, JSON.stringify(history)] as const,
  );
  await page.goto("./");
  await openPage(page, "Performance Analysis");

  await expect(page.locator(".analysis-score")).toHaveText(/^(85|78)$/);
  await expect(page.locator(".analysis-score-label")).toHaveText("Good");
  await expect(page.locator(".analysis-score-card .analysis-pill")).toHaveText("Minor Issues");
  await expect(page.locator(".analysis-meta")).toHaveText("Confidence 84% · Analyzed in 1.5 ms");
  await expect(page.locator(".analysis-issue h3").first()).toHaveText(
    /^(Chrome is using [\d.]+ GB of RAM\.|2 high-impact startup apps are enabled\.)$/,
  );
  await expect(page.locator(".analysis-impact")).toContainText("Top issue: ");

  // Twelve stored entries plus the answers since start: ten shown, the newest first.
  const items = page.locator(".analysis-list").nth(1).locator(".analysis-list-item");
  await expect(items).toHaveCount(10);
  await expect(items.first()).toContainText("2 high-impact startup apps are enabled.");
  await expect(items.last()).toContainText(/stored \d+/);

  // The store holds what the page shows, compact and with the junk left out.
  const kept = await page.evaluate(
    (key) => JSON.parse(localStorage.getItem(key) ?? "[]") as unknown[],
    KEY,
  );
  expect(kept.length).toBeGreaterThanOrEqual(13);
  expect(kept.slice(0, 12)).toEqual(history.slice(0, 12));
  await expect(
    page.evaluate((key) => localStorage.getItem(`${key}.probe`), KEY),
  ).resolves.toBeNull();
});

test("a history that no longer fits in storage keeps growing in memory", async ({ page }) => {
  // Fill the origin's storage so the probe still fits but no history entry does. The recorder
  // saves on its own schedule and would take the slack: its writes are refused here.
  await page.addInitScript(() => {
    const setItem = localStorage.setItem.bind(localStorage);
    Storage.prototype.setItem = (key: string, value: string) => {
      if (key.startsWith("orvane.performanceTimeline")) {
        throw new DOMException("no room", "QuotaExceededError");
      }
      setItem(key, value);
    };
    localStorage.setItem("slack", "x".repeat(64));
    let n = 0;
    for (let size = 1 << 20; size >= 1; size >>= 1) {
      const chunk = "x".repeat(size);
      for (;;) {
        try {
          localStorage.setItem(`filler${n++}`, chunk);
        } catch {
          break;
        }
      }
    }
    localStorage.removeItem("slack");
  });
  await page.goto("./");
  await openPage(page, "Performance Analysis");
  const items = page.locator(".analysis-list").nth(1).locator(".analysis-list-item");
  await expect.poll(() => items.count(), { timeout: 10_000 }).toBeGreaterThanOrEqual(3);
  expect(await page.evaluate(() => localStorage.getItem("orvane.analysisHistory"))).toBeNull();
  // The probe itself still fits: this is the failed write after a good probe.
  await page.evaluate(() => {
    localStorage.setItem("orvane.analysisHistory.probe", "1");
    localStorage.removeItem("orvane.analysisHistory.probe");
  });
});

test("a full store is still read at start, and added to once space frees", async ({ page }) => {
  const twenty = Array.from({ length: 20 }, (_, i) => stored(i));
  // Twenty stored entries, then every byte of the origin's storage taken: even the probe fails.
  await page.addInitScript(
    ([key, text]) => {
      if (sessionStorage.getItem("seeded")) return;
      sessionStorage.setItem("seeded", "1");
      localStorage.setItem(key, text);
      let n = 0;
      for (let size = 1 << 20; size >= 1; size >>= 1) {
        const chunk = "x".repeat(size);
        for (;;) {
          try {
            localStorage.setItem(`filler${n++}`, chunk);
          } catch {
            break;
          }
        }
      }
    },
    [KEY, JSON.stringify(twenty)] as const,
  );
  await page.goto("./");
  await openPage(page, "Performance Analysis");
  const items = page.locator(".analysis-list").nth(1).locator(".analysis-list-item");
  await expect(items).toHaveCount(10);
  await expect(items.last()).toContainText(/stored \d+/);

  const storedHistory = () =>
    page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? "[]") as unknown[], KEY);
  expect(await storedHistory()).toEqual(twenty);
  await page.evaluate(() => {
    localStorage.removeItem("filler0");
  });
  await expect.poll(async () => (await storedHistory()).length).toBeGreaterThan(20);
  expect((await storedHistory()).slice(0, 20)).toEqual(twenty);
});
