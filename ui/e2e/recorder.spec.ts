import { expect, test, type Page } from "@playwright/test";

const TIMELINE = "orvane.performanceTimeline";

interface Stored {
  v: number;
  s: number[][];
  e: { id: string; type: string; likelyProcesses: unknown[] }[];
}

/** The stored timeline with its snapshots, whether under its key or in the parts beside it. */
function storedTimeline(page: Page): Promise<Stored | null> {
  return page.evaluate((key) => {
    const stored = JSON.parse(localStorage.getItem(key) ?? "null") as Stored | null;
    if (!stored || stored.s.length > 0) return stored;
    const parts = Object.keys(localStorage)
      .filter((k) => /^\d+$/.test(k.slice(`${key}.s`.length)) && k.startsWith(`${key}.s`))
      .sort((a, b) => Number(a.slice(key.length + 2)) - Number(b.slice(key.length + 2)));
    const s = parts.flatMap((k) => JSON.parse(localStorage.getItem(k) ?? "[]") as number[][]);
    return { ...stored, s };
  }, TIMELINE);
}

function card(page: Page, title: string) {
  return page.locator(".card").filter({ has: page.getByText(title, { exact: true }) });
}

/** The dashboard has drawn live figures and the last hour's two small graphs. */
async function expectRecordingDashboard(page: Page): Promise<void> {
  await expect(page.locator(".status-card .status-message")).toBeVisible();
  await expect(card(page, "CPU").locator(".card-value")).toHaveText(/^\d+%$/);
  // Two samples make a line in both of the timeline card's graphs.
  await expect(card(page, "Performance Timeline").locator("canvas.sparkline")).toHaveCount(2, {
    timeout: 10_000,
  });
}

test("over garbage in every stored key the dashboard works and the recorder starts afresh", async ({
  page,
}) => {
  await page.addInitScript(() => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    localStorage.setItem("orvane.refreshMs", "fast please");
    localStorage.setItem("orvane.analysisHistory", '{"v":1,"s":[');
    localStorage.setItem("orvane.performanceTimeline", '[{"v":1,"s":[[1,2,3,4,5,6,7,0]]}]');
    localStorage.setItem("orvane.checkupHistory", "\u0000\uffff{");
  });
  await page.goto("./");
  await expectRecordingDashboard(page);
  await expect
    .poll(async () => (await storedTimeline(page))?.s.length ?? 0)
    .toBeGreaterThanOrEqual(2);
  const stored = await storedTimeline(page);
  expect(stored?.v).toBe(1);
  expect(stored?.s.every((row) => row.length === 8 && (row[0] ?? 0) > 1e12)).toBe(true);
});

for (const [how, breakStorage] of [
  [
    "local storage that throws on every call",
    () => {
      for (const name of ["getItem", "setItem", "removeItem"] as const) {
        Storage.prototype[name] = () => {
          throw new DOMException("storage is locked", "SecurityError");
        };
      }
    },
  ],
  [
    "no local storage at all",
    () => {
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("storage is disabled", "SecurityError");
        },
      });
    },
  ],
] as const) {
  test(`with ${how} the recorder runs in memory`, async ({ page }) => {
    const errors: string[] = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.addInitScript(breakStorage);
    await page.goto("./");
    await expectRecordingDashboard(page);
    expect(errors).toEqual([]);
  });
}

test("a reload finds the recorded snapshots and events again", async ({ page }) => {
  // A steady demo PC raises no events of its own, before or across the reload.
  await page.addInitScript(() => {
    Math.random = () => 0.5;
  });
  // One snapshot an hour old: the first live sample then records a resumed recording.
  await page.addInitScript((key) => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    localStorage.setItem(
      key,
      JSON.stringify({ v: 1, s: [[Date.now() - 3_600_000, 5, 40, 6000, 1, 0.2, 95, 0]], e: [] }),
    );
  }, TIMELINE);
  await page.goto("./");
  const resumed = card(page, "Recent Performance Events").locator(".dash-event", {
    hasText: "Recording resumed",
  });
  await expect(resumed).toHaveCount(1);
  // Wait until the event has its processes, and a few samples have been stored.
  await expect
    .poll(async () => {
      const stored = await storedTimeline(page);
      return (stored?.s.length ?? 0) >= 3 && (stored?.e[0]?.likelyProcesses.length ?? 0) > 0;
    })
    .toBe(true);
  const before = await storedTimeline(page);

  await page.reload();
  // Seconds since the last snapshot are no gap: still the one resumed recording, no second.
  await expect(resumed).toHaveCount(1);
  const after = await storedTimeline(page);
  expect(after?.s.slice(0, before?.s.length)).toEqual(before?.s);
  expect(after?.e.slice(0, before?.e.length)).toEqual(before?.e);
  expect(after?.e.filter((event) => event.type === "system_restart")).toHaveLength(1);
});
