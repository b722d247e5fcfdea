import type { Page } from "@playwright/test";
import type { StdioBackend } from "./cli";
import { openPage } from "./pages-helpers";
import { expect, test } from "./shell";

test.describe.configure({ timeout: 90_000 });

function card(page: Page, title: string) {
  return page.locator(".card").filter({ has: page.locator(".card-title", { hasText: title }) });
}

/**
 * The decoded answer of the latest call of `cmd`; fails the test if the backend refused it. A
 * command this build does not have yet skips the test, saying which one, until it lands.
 */
function lastAnswer(backend: StdioBackend, cmd: string): unknown {
  const answer = backend.calls.filter((c) => c.cmd === cmd).at(-1)?.answer;
  test.skip(
    answer !== undefined &&
      "error" in answer &&
      answer.error.endsWith("not available in this build yet."),
    `${cmd} is not built yet`,
  );
  expect(answer, `${cmd} answered`).toHaveProperty("ok");
  return (answer as { ok: unknown }).ok;
}

interface SystemInfoAnswer {
  windowsVersion: string;
  disks: { name: string }[];
  warnings: { title: string }[];
}

interface HardwareAnswer {
  cpuTemperature: { detail: string };
  fan: { detail: string };
  diskSmart: { detail: string; disks: { name: string }[] };
}

test("System Health and Hardware Monitor draw this machine's answers", async ({
  page,
  backend,
}) => {
  await page.goto("./");
  await openPage(page, "System Health");
  await expect(card(page, "Uptime").locator(".card-value")).toHaveText(/min$/);
  const info = lastAnswer(backend, "get_system_info") as SystemInfoAnswer;
  await expect(card(page, "Windows version").locator(".card-detail")).toHaveText(
    info.windowsVersion,
  );
  for (const disk of info.disks) await expect(card(page, disk.name)).toHaveCount(1);
  if (info.warnings.length === 0) {
    await expect(page.locator(".warnings-panel")).toHaveText(
      "No warnings — everything looks good.",
    );
  } else {
    await expect(page.locator(".warnings-panel .warning-title")).toHaveText(
      info.warnings.map((w) => w.title),
    );
  }

  await openPage(page, "Hardware Monitor");
  await expect(page.locator(".hardware-limitations")).toBeVisible();
  const hw = lastAnswer(backend, "get_hardware_status") as HardwareAnswer;
  await expect(card(page, "CPU temperature").locator(".card-detail")).toHaveText(
    hw.cpuTemperature.detail,
  );
  await expect(card(page, "Fan speed").locator(".card-detail")).toHaveText(hw.fan.detail);
  await expect(card(page, "Disk health").locator(".card-detail").first()).toHaveText(
    hw.diskSmart.detail,
  );
  await expect(card(page, "Disk health").locator(".hardware-row")).toHaveCount(
    hw.diskSmart.disks.length,
  );
});

test("Startup Apps lists what this machine starts at sign-in", async ({ page, backend }) => {
  await page.goto("./");
  await openPage(page, "Startup Apps");
  await expect.poll(() => backend.calls.filter((c) => c.cmd === "get_startup_apps").length).toBe(1);
  const apps = lastAnswer(backend, "get_startup_apps") as { name: string }[];
  if (apps.length === 0) {
    await expect(page.locator(".dim-line")).toHaveText(
      "No startup apps found in the Windows registry.",
    );
  } else {
    await expect(page.locator(".startup-name")).toHaveText(apps.map((a) => a.name));
  }
});
