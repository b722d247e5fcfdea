import { expect, type Locator, type Page } from "@playwright/test";

/** Opens a page through its sidebar button, as a user would. */
export async function openPage(page: Page, label: string): Promise<void> {
  await page.locator("nav").getByRole("button", { name: label, exact: true }).click();
  await expect(page.getByRole("heading", { level: 1, name: label })).toBeVisible();
}

/** The Processes table's row for one process name. */
export function processRow(page: Page, name: string): Locator {
  return page
    .locator(".process-table tbody tr")
    .filter({ has: page.getByRole("cell", { name, exact: true }) });
}

/** The names in the Processes table, top to bottom. */
export async function processNames(page: Page): Promise<string[]> {
  return page.locator(".process-table tbody .processes-name").allTextContents();
}
