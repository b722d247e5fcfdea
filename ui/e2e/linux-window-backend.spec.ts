import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { artifact } from "./artifacts";
import { openPage } from "./pages-helpers";
import { expect, test } from "./shell";

test.describe.configure({ timeout: 90_000 });

// The Linux window's web view names Linux in its user agent, as WebKitGTK does.
test.use({
  userAgent:
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/16.0 Safari/605.1.15",
});

// An autostart home with no entries at all, so the backend's startup list is really empty.
let home = "";
const saved = {
  XDG_CONFIG_HOME: process.env.XDG_CONFIG_HOME,
  XDG_CONFIG_DIRS: process.env.XDG_CONFIG_DIRS,
};
test.beforeAll(() => {
  home = mkdtempSync(join(tmpdir(), "orvane-xdg-"));
  process.env.XDG_CONFIG_HOME = join(home, "user");
  process.env.XDG_CONFIG_DIRS = join(home, "system");
});
test.afterAll(() => {
  if (saved.XDG_CONFIG_HOME === undefined) delete process.env.XDG_CONFIG_HOME;
  else process.env.XDG_CONFIG_HOME = saved.XDG_CONFIG_HOME;
  if (saved.XDG_CONFIG_DIRS === undefined) delete process.env.XDG_CONFIG_DIRS;
  else process.env.XDG_CONFIG_DIRS = saved.XDG_CONFIG_DIRS;
  rmSync(home, { recursive: true, force: true });
});

test("inside the Linux window the page speaks of Linux and its sources", async ({
  page,
  backend,
}) => {
  await page.goto("./");
  await openPage(page, "Startup Apps");
  await expect.poll(() => backend.calls.filter((c) => c.cmd === "get_startup_apps").length).toBe(1);
  await expect(page.locator(".dim-line")).toHaveText(
    "No startup apps found in the autostart folders.",
  );
  await expect(page.locator(".page-subtitle")).toHaveText(
    "These apps launch automatically when you sign in.",
  );
  await page.screenshot({ path: artifact("startup-linux-empty.png") });

  await openPage(page, "Hardware Monitor");
  await expect(page.locator(".hardware-limitations")).toContainText(
    "information that Linux exposes",
  );
  await expect(page.locator("main")).not.toContainText("Windows");
  await openPage(page, "System Health");
  await expect(page.locator(".section-title", { hasText: "Linux Checks" })).toHaveCount(1);
  await expect(page.locator("main")).not.toContainText("Windows");
});
