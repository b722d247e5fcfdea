import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { expect, test, type Page } from "@playwright/test";
import { artifact } from "./artifacts";
import { openPage } from "./pages-helpers";

const KEY = "orvane.checkupHistory";
// Eight pauses of 750 ms plus the demo's answers.
const RUN_MS = 15_000;

function checkupButton(page: Page) {
  return page.locator(".page-header").getByRole("button");
}

async function waitForReport(page: Page) {
  await expect(page.locator(".checkup-scan-heading")).toHaveText("Checkup complete", {
    timeout: RUN_MS,
  });
  await expect(checkupButton(page)).toHaveText("Start Checkup");
}

function storedReports(page: Page) {
  return page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? "[]") as unknown[], KEY);
}

test("a checkup started from the Dashboard runs once, reports, and compares with the next", async ({
  page,
}) => {
  test.setTimeout(90_000);
  await page.goto("./");
  const dashboardCard = page.locator(".card").filter({ hasText: "PC Checkup" });
  await expect(dashboardCard).toContainText("No checkup has been run yet.");
  await dashboardCard.getByRole("button", { name: "Start Checkup" }).click();

  await expect(page.getByRole("heading", { level: 1, name: "PC Checkup" })).toBeVisible();
  await expect(checkupButton(page)).toHaveText("Checkup Running...");
  await expect(checkupButton(page)).toBeDisabled();
  await expect(page.locator(".checkup-scan-heading")).toHaveText(
    /^(Preparing checkup|Reading system health|Reading hardware monitor|Inspecting processes|Reviewing startup apps|Running performance analysis|Reviewing timeline trends|Preparing report)$/,
  );
  await waitForReport(page);

  await expect(page.locator(".checkup-progress-value")).toHaveText("100%");
  await expect(page.locator(".checkup-category")).toHaveCount(13);
  await expect(page.locator(".checkup-overall-score")).toHaveText(/^\d{1,3}$/);
  await expect(page.locator(".checkup-summary .analysis-pill")).toHaveText("Overall Health Score");
  await expect(page.locator(".checkup-run-line")).toHaveText(/^Run .+ · Completed in \d+\.\d+s$/);
  await expect(page.locator(".checkup-estimate .card-title")).toHaveText([
    "Faster boot",
    "Memory recovered",
    "Disk recoverable",
    "Background load",
  ]);
  await expect(page.locator(".checkup-recommendation").first()).toBeVisible();
  await expect(page.locator(".checkup-history-item")).toHaveCount(1);
  expect(await storedReports(page)).toHaveLength(1);
  const score = await page.locator(".checkup-overall-score").textContent();

  // The Dashboard shows the stored report; coming back by the sidebar starts no second run.
  await openPage(page, "Dashboard");
  await expect(dashboardCard.locator(".dash-score-value")).toHaveText(score ?? "");
  await expect(dashboardCard).toContainText("Last run ");
  await openPage(page, "PC Checkup");
  await expect(page.locator(".checkup-scan-heading")).toHaveText("Checkup complete");
  await page.waitForTimeout(1500);
  await expect(checkupButton(page)).toHaveText("Start Checkup");
  await expect(page.locator(".checkup-history-item")).toHaveCount(1);

  // A second run on the page compares with the first.
  await checkupButton(page).click();
  await expect(checkupButton(page)).toBeDisabled();
  await waitForReport(page);
  await expect(page.locator(".checkup-run-line")).toHaveText(
    /· [+-]\d+ points since previous checkup$/,
  );
  await expect(page.locator(".checkup-history-item")).toHaveCount(2);
  expect(await storedReports(page)).toHaveLength(2);

  await page.screenshot({ path: artifact("checkup.png") });
  await page.locator(".checkup-recommendation").first().scrollIntoViewIfNeeded();
  await page.screenshot({ path: artifact("checkup-recommendations.png") });
  await page.locator(".checkup-history").scrollIntoViewIfNeeded();
  await page.screenshot({ path: artifact("checkup-history.png") });
});

test("the report exports in four formats with their names, types and notices", async ({ page }) => {
  test.setTimeout(60_000);
  // Remember the media type of each generated file as the page hands it over.
  await page.addInitScript(() => {
    const types: string[] = [];
    Object.assign(window, { exportedTypes: types });
    const create = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (blob: Blob | MediaSource) => {
      if (blob instanceof Blob) types.push(blob.type);
      return create(blob);
    };
  });
  await page.goto("./");
  await openPage(page, "PC Checkup");
  await expect(page.locator(".checkup-empty")).toContainText("No checkup yet");
  await checkupButton(page).click();
  await waitForReport(page);

  const [stored] = (await storedReports(page)) as { timestamp: number }[];
  const day = new Date(stored?.timestamp ?? 0).toISOString().slice(0, 10);
  const files: Record<string, string> = {};
  for (const [button, extension, notice] of [
    ["PDF", "pdf", "PDF report export started."],
    ["JSON", "json", "JSON report export started."],
    ["Markdown", "md", "Markdown report export started."],
    ["Text", "text", "Plain text report export started."],
  ] as const) {
    const downloading = page.waitForEvent("download");
    await page
      .locator(".checkup-exports")
      .getByRole("button", { name: button, exact: true })
      .click();
    const download = await downloading;
    expect(download.suggestedFilename()).toBe(`orvane-checkup-${day}.${extension}`);
    await expect(page.locator(".toast")).toHaveText(notice);
    const path = artifact(`checkup-export.${extension}`);
    await download.saveAs(path);
    files[extension] = path;
  }
  expect(
    await page.evaluate(() => (window as unknown as { exportedTypes: string[] }).exportedTypes),
  ).toEqual(["application/pdf", "application/json", "text/markdown", "text/plain"]);

  expect(JSON.parse(readFileSync(files.json ?? "", "utf8"))).toEqual(stored);
  expect(readFileSync(files.md ?? "", "utf8")).toMatch(/^# Orvane Checkup Report\n\nRun: /);
  expect(readFileSync(files.text ?? "", "utf8")).toMatch(/^Orvane Checkup Report\n\nRun: /);

  const pdf = files.pdf ?? "";
  expect(execFileSync("qpdf", ["--check", pdf], { encoding: "utf8" })).toContain(
    "No syntax or stream encoding errors found",
  );
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  expect(text).toContain("Orvane Checkup Report");
  expect(text).toContain("Category scores");
  expect(text).toContain("Hardware Monitor: ");
  execFileSync("pdftoppm", ["-png", "-r", "72", "-singlefile", pdf, artifact("checkup-pdf")]);
});

test("stored reports come back, damaged ones are dropped, and the newest is shown", async ({
  page,
}) => {
  await page.goto("./");
  await openPage(page, "PC Checkup");
  await checkupButton(page).click();
  await waitForReport(page);
  const [good] = await storedReports(page);
  await page.evaluate(
    ([key, text]) => {
      localStorage.setItem(key, text);
    },
    [KEY, JSON.stringify([good, { id: "x", timestamp: "soon" }, 42, null])] as const,
  );
  await page.reload();
  await expect(page.locator(".card").filter({ hasText: "PC Checkup" })).toContainText("Last run ");
  await openPage(page, "PC Checkup");
  await expect(page.locator(".checkup-scan-heading")).toHaveText("Checkup complete");
  await expect(page.locator(".checkup-history-item")).toHaveCount(1);
});
