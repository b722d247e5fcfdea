import { expect, test } from "@playwright/test";
import { artifact } from "./artifacts";
import { openPage } from "./pages-helpers";

// One picture of each page at the window's usual size, kept for people to look at.
const PAGES: [label: string, ready: string][] = [
  ["Processes", ".processes-name"],
  ["Startup Apps", ".startup-item"],
  ["System Health", ".warnings-panel"],
  ["Hardware Monitor", ".hardware-limitations"],
  ["Performance Analysis", ".analysis-score-card"],
  ["Assistant", ".chat-window"],
];

test.use({ viewport: { width: 1280, height: 800 } });

for (const [label, ready] of PAGES) {
  test(`screenshot of ${label}`, async ({ page }) => {
    await page.goto("./");
    await openPage(page, label);
    await expect(page.locator(ready).first()).toBeVisible();
    if (label === "Processes") {
      await page.getByRole("button", { name: "Explain" }).first().click();
    }
    if (label === "Assistant") {
      await page.getByRole("button", { name: "Why is my PC slow?" }).click();
      await expect(page.locator(".chat-bubble")).toHaveCount(3);
    }
    const slug = label.toLowerCase().replace(/ /g, "-");
    await page.screenshot({ path: artifact(`${slug}-1280x800.png`) });
  });
}
