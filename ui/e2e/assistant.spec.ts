import { expect, test, type Page } from "@playwright/test";
import { openPage } from "./pages-helpers";

// Once the page is shown its clock moves only when the test moves it, so the 700 ms pause is
// exact however slow this machine is.
test.beforeEach(async ({ page }) => {
  await page.clock.install();
  await page.goto("./");
  await openPage(page, "Assistant");
  await page.clock.pauseAt(Date.now() + 10_000);
});

const bubbles = (page: Page) => page.locator(".chat-messages .chat-bubble:not(.chat-thinking)");
const chip = (page: Page, question: string) =>
  page.locator(".chat-suggestions").getByRole("button", { name: question });

test("each suggestion chip asks its question and gets its own answer", async ({ page }) => {
  const answers = [
    ["Why is my PC slow?", /^Based on the sample data I can see/],
    ["Can I close this app?", /^A good rule of thumb/],
    ["Why is my fan loud?", /^A loud fan means/],
    ["What should I disable on startup?", /^On the Startup Apps page/],
  ] as const;
  await page.locator(".chat-input").fill("half-typed");
  for (const [question, answer] of answers) {
    await chip(page, question).click();
    await expect(page.locator(".chat-input")).toHaveValue("");
    await expect(bubbles(page).last()).toHaveText(question);
    await expect(page.locator(".chat-thinking")).toBeVisible();
    await page.clock.runFor(699);
    await expect(page.locator(".chat-thinking")).toBeVisible();
    await page.clock.runFor(1);
    await expect(page.locator(".chat-thinking")).toHaveCount(0);
    await expect(bubbles(page).last()).toHaveText(answer);
  }
  await expect(bubbles(page)).toHaveCount(9);
});

test("blank questions and questions while an answer is pending add nothing", async ({ page }) => {
  const input = page.locator(".chat-input");
  const send = page.getByRole("button", { name: "Send" });
  await expect(send).toBeDisabled();
  await input.fill("    ");
  await expect(send).toBeDisabled();
  await input.press("Enter");
  await expect(bubbles(page)).toHaveCount(1);

  await input.fill("  What is the Photos app?  ");
  await input.press("Enter");
  await expect(bubbles(page).nth(1)).toHaveText("What is the Photos app?");
  await input.fill("Why is my PC slow?");
  await expect(send).toBeDisabled();
  await chip(page, "Why is my PC slow?").click();
  await input.press("Enter");
  await page.clock.runFor(2000);
  await expect(bubbles(page)).toHaveCount(3);
  await expect(bubbles(page).last()).toHaveText(/^A loud fan means/);
});

test("an answer still thinking when the page is left is dropped", async ({ page }) => {
  await chip(page, "Why is my fan loud?").click();
  await openPage(page, "Dashboard");
  await page.clock.runFor(1000);
  await openPage(page, "Assistant");
  await expect(bubbles(page)).toHaveCount(1);
  await expect(bubbles(page).first()).toHaveText(/^Hi! I'm your PC assistant/);
});
