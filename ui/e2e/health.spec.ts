import { expect, test } from "@playwright/test";
import { openPage } from "./pages-helpers";

function card(page: import("@playwright/test").Page, title: string) {
  return page.locator(".card").filter({ has: page.locator(".card-title", { hasText: title }) });
}

test("System Health reads the demo system information", async ({ page }) => {
  await page.goto("./");
  await openPage(page, "System Health");
  await expect(card(page, "Uptime").locator(".card-value")).toHaveText(/^1 day 2 hrs 4[78] min$/);
  await expect(card(page, "Windows version").locator(".card-value")).toHaveText(
    "Windows 11 Pro 24H2",
  );
  await expect(card(page, "Windows version").locator(".card-detail")).toHaveText(
    "Windows 11 Pro 24H2 (Build 26100)",
  );
  await expect(card(page, "Temp & cache estimate").locator(".card-value")).toHaveText("7.4 GB");
  await expect(card(page, "Windows Update").locator(".card-value")).toHaveText("Needs review");
  await expect(card(page, "GPU").locator(".card-value")).toHaveText("1 adapter");
  await expect(card(page, "D: (Data)").locator(".card-value")).toHaveText("64 GB free");
  // 94% full: the bar is red.
  await expect(card(page, "D: (Data)").locator(".usage-bar-fill")).toHaveCSS(
    "background-color",
    "rgb(248, 113, 113)",
  );
  await expect(page.locator(".warnings-panel .warning-item")).toHaveCount(3);
  await expect(page.locator(".warnings-panel .warning-item").first()).toContainText(
    "Startup is slower than it could be",
  );
});

test("Hardware Monitor reads the demo hardware status", async ({ page }) => {
  await page.goto("./");
  await openPage(page, "Hardware Monitor");
  await expect(card(page, "Battery").locator(".card-value")).toHaveText("Unavailable");
  await expect(card(page, "Battery").locator(".card-detail")).toHaveText(
    "AC power online · unavailable",
  );
  await expect(card(page, "Battery")).toContainText("Remaining: Unavailable");
  await expect(card(page, "Disk health").locator(".hardware-row")).toHaveText(
    /Samsung SSD 990 EVO 1TB\s*OK/,
  );
  await expect(card(page, "NVIDIA").locator(".card-value")).toHaveText("Usage unavailable");
  await expect(card(page, "NVIDIA").locator(".usage-bar")).toHaveCount(0);
  await expect(page.locator(".hardware-limitations h2")).toHaveText("Limitations");
});
