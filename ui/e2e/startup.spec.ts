import { expect, test } from "@playwright/test";
import { openPage } from "./pages-helpers";

const firstSentence = "These apps launch automatically when Windows starts.";

test("a switch moves at once, says so, and the preview forgets it", async ({ page }) => {
  await page.clock.install();
  await page.goto("./");
  await openPage(page, "Startup Apps");
  await expect(page.locator(".startup-item")).toHaveCount(8);
  // Hold the clock so the toasts stay up however slow this machine is.
  await page.clock.pauseAt(Date.now() + 10_000);
  const subtitle = page.locator(".page-subtitle");
  await expect(subtitle).toHaveText(
    `${firstSentence} 2 high-impact apps are slowing down your boot.`,
  );

  const steam = page.getByRole("switch", { name: "Steam" });
  const steamItem = page.locator(".startup-item").filter({ hasText: "Valve Corporation" });
  await expect(steam).toHaveAttribute("aria-checked", "true");
  await expect(steamItem.locator(".impact-badge")).toHaveText("High impact");
  await expect(steamItem.locator(".impact-badge")).toHaveClass(/impact-high/);

  await steam.click();
  await expect(steam).toHaveAttribute("aria-checked", "false");
  await expect(steam).not.toHaveClass(/toggle-on/);
  await expect(steamItem.getByText("Disabled", { exact: true })).toBeVisible();
  await expect(subtitle).toHaveText(
    `${firstSentence} 1 high-impact app is slowing down your boot.`,
  );
  await expect(page.locator(".toast")).toHaveText(
    "Steam disabled (browser preview — changes aren't saved).",
  );

  await page.getByRole("switch", { name: "Microsoft Teams" }).click();
  await expect(subtitle).toHaveText(firstSentence);
  await expect(page.locator(".toast")).toHaveText(
    "Microsoft Teams disabled (browser preview — changes aren't saved).",
  );

  await page.clock.resume();
  await page.clock.resume();
  await openPage(page, "Dashboard");
  await openPage(page, "Startup Apps");
  await expect(page.getByRole("switch", { name: "Steam" })).toHaveAttribute("aria-checked", "true");
  await expect(subtitle).toHaveText(
    `${firstSentence} 2 high-impact apps are slowing down your boot.`,
  );
});
