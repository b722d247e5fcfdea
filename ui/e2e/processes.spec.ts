import { expect, test } from "@playwright/test";
import { artifact } from "./artifacts";
import { openPage, processNames, processRow } from "./pages-helpers";

// The clock is Playwright's, so a test can stop it; until then it runs as usual.
test.beforeEach(async ({ page }) => {
  await page.clock.install();
  await page.goto("./");
  await openPage(page, "Processes");
  await expect(processRow(page, "chrome.exe")).toBeVisible();
});

test("a search ignores surrounding blanks and case, and quotes a miss as typed", async ({
  page,
}) => {
  const search = page.getByPlaceholder("Search processes…");
  await search.fill("  CHROME  ");
  await expect.poll(() => processNames(page)).toEqual(["chrome.exe"]);

  await search.fill("  no such thing ");
  await expect(page.locator(".process-table tbody td")).toHaveText(
    'No processes match "  no such thing ".',
  );
});

test("sorting by RAM puts the largest first and survives refreshes", async ({ page }) => {
  await page.getByRole("button", { name: "RAM", exact: true }).click();
  await expect(page.getByRole("button", { name: "RAM", exact: true })).toHaveClass(/chip-active/);
  const ramColumn = () =>
    page
      .locator(".process-table tbody tr")
      .evaluateAll((rows) => rows.map((r) => Number(r.querySelectorAll("td")[3]?.textContent)));
  for (let refresh = 0; refresh < 2; refresh++) {
    const ram = await ramColumn();
    expect(ram).toHaveLength(16);
    expect(ram).toEqual([...ram].sort((a, b) => b - a));
    expect((await processNames(page))[0]).toBe("chrome.exe");
    await page.waitForTimeout(2600);
  }
});

test("Explain opens one explanation at a time and closes it again", async ({ page }) => {
  const system = processRow(page, "System");
  await system.getByRole("button", { name: "Explain" }).click();
  const explanation = page.locator(".processes-explain");
  await expect(explanation).toHaveText(
    "The core of Windows itself. It's always running and uses very little. Never end this one.",
  );
  await processRow(page, "svchost.exe").getByRole("button", { name: "Explain" }).click();
  await expect(explanation).toHaveCount(1);
  await expect(explanation).toContainText("hosts background services");
  await processRow(page, "svchost.exe").getByRole("button", { name: "Explain" }).click();
  await expect(explanation).toHaveCount(0);
});

test("a process that is not responding is marked amber", async ({ page }) => {
  const photos = processRow(page, "Photos.exe");
  await expect(photos).toHaveClass(/row-warning/);
  await expect(photos.locator(".proc-status-not-responding")).toHaveText("not responding");
  await expect(photos.getByRole("cell", { name: "Photos.exe", exact: true })).toHaveCSS(
    "color",
    "rgb(251, 191, 36)",
  );
});

test("ending Photos.exe in the preview removes it until the next fetch", async ({ page }) => {
  // From here on the page's clock moves only when the test moves it, so "the next fetch" is
  // exactly 2.5 s away however slow this machine is.
  await page.clock.pauseAt(Date.now() + 10_000);
  const photos = processRow(page, "Photos.exe");
  await photos.getByRole("button", { name: "Explain" }).click();
  let asked = "";
  page.once("dialog", (dialog) => {
    asked = dialog.message();
    void dialog.accept();
  });
  await photos.getByRole("button", { name: "End Task" }).click();
  expect(asked).toBe("End Photos.exe (PID 8080)?\n\nAny unsaved work in that app may be lost.");
  await expect(page.locator(".toast")).toHaveText(
    "Preview: removed Photos.exe from the mock list.",
  );
  await expect(photos).toHaveCount(0);
  await expect(page.locator(".processes-explain")).toHaveCount(0);

  await page.clock.runFor(2500);
  await expect(photos).toHaveCount(1);
  await expect(page.locator(".processes-explain")).toHaveCount(0);
  await expect(page.locator(".toast")).toBeVisible();
  await page.clock.runFor(1000);
  await expect(page.locator(".toast")).toHaveCount(0);
});

test("declining the confirmation changes nothing", async ({ page }) => {
  page.once("dialog", (dialog) => void dialog.dismiss());
  await processRow(page, "chrome.exe").getByRole("button", { name: "End Task" }).click();
  await expect(
    processRow(page, "chrome.exe").getByRole("button", { name: "End Task" }),
  ).toBeEnabled();
  await expect(page.locator(".toast")).toHaveCount(0);
  await expect(processRow(page, "chrome.exe")).toHaveCount(1);
});

test("leaving the page forgets its search, sort and open explanation", async ({ page }) => {
  await page.getByPlaceholder("Search processes…").fill("sys");
  await page.getByRole("button", { name: "RAM", exact: true }).click();
  await processRow(page, "System").getByRole("button", { name: "Explain" }).click();
  await openPage(page, "Dashboard");
  await openPage(page, "Processes");
  await expect(page.getByPlaceholder("Search processes…")).toHaveValue("");
  await expect(page.getByRole("button", { name: "CPU", exact: true })).toHaveClass(/chip-active/);
  await expect(page.locator(".processes-explain")).toHaveCount(0);
});

test("rows hold still under the pointer and keyboard focus, and re-sort when both leave", async ({
  page,
}) => {
  await page.clock.pauseAt(Date.now() + 10_000);
  const cpuColumn = () =>
    page
      .locator(".process-table tbody tr")
      .evaluateAll((rows) => rows.map((r) => Number(r.querySelectorAll("td")[2]?.textContent)));
  const sortedByCpu = (cpu: number[]) => [...cpu].sort((a, b) => b - a);

  await processRow(page, "System").hover();
  const seen = await processNames(page);
  const seenCpu = await cpuColumn();
  // Each demo fetch jitters the figures, so a few rounds are bound to reorder a live sort.
  for (let round = 0; round < 3; round++) await page.clock.runFor(2500);
  await expect.poll(cpuColumn).not.toEqual(seenCpu);
  expect(await processNames(page)).toEqual(seen);

  // Focus inside the table holds the rows on its own, with the pointer gone.
  await processRow(page, "System").getByRole("button", { name: "Explain" }).focus();
  await page.mouse.move(5, 5);
  await page.clock.runFor(2500);
  expect(await processNames(page)).toEqual(seen);

  await page.getByPlaceholder("Search processes…").focus();
  await expect.poll(cpuColumn).toEqual(sortedByCpu(await cpuColumn()));
});

test("each row's buttons are named for its process", async ({ page }) => {
  const chrome = processRow(page, "chrome.exe");
  await expect(chrome.getByRole("button", { name: "Explain chrome.exe (PID 4212)" })).toBeVisible();
  await expect(
    chrome.getByRole("button", { name: "End Task chrome.exe (PID 4212)" }),
  ).toBeVisible();
});

for (const [width, height] of [
  [900, 620],
  [1280, 800],
] as const) {
  test(`at ${width} x ${height} every column, End Task included, is in view`, async ({ page }) => {
    await page.setViewportSize({ width, height });
    const card = page.locator(".processes-card");
    const fit = await card.evaluate((c) => ({ scroll: c.scrollWidth, client: c.clientWidth }));
    expect(fit.scroll).toBeLessThanOrEqual(fit.client);
    const box = await card.boundingBox();
    const end = await processRow(page, "chrome.exe")
      .getByRole("button", { name: /^End Task/ })
      .boundingBox();
    expect(box && end && end.x + end.width <= box.x + box.width).toBe(true);
    await page.screenshot({ path: artifact(`processes-${width}x${height}.png`) });
  });
}
