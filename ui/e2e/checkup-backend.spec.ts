import { artifact } from "./artifacts";
import { openPage } from "./pages-helpers";
import { expect, test } from "./shell";

test.describe.configure({ timeout: 90_000 });

test("a checkup reads this machine through the backend and reports on it", async ({
  page,
  backend,
}) => {
  await page.goto("./");
  await openPage(page, "PC Checkup");
  await page.locator(".page-header").getByRole("button", { name: "Start Checkup" }).click();
  await expect(page.locator(".checkup-scan-heading")).toHaveText("Checkup complete", {
    timeout: 30_000,
  });
  await expect(page.locator(".checkup-error")).toHaveCount(0);

  const asked = backend.calls.map((c) => c.cmd);
  for (const cmd of ["get_system_info", "get_processes", "get_startup_apps"]) {
    expect(asked, `${cmd} was asked`).toContain(cmd);
  }
  for (const call of backend.calls)
    expect(call.answer, `${call.cmd} answered`).toHaveProperty("ok");

  // The report holds this machine's figures, not the preview's. The recorder may ask for the
  // same commands, so the shown figure is one of the answers.
  const answers = (cmd: string) =>
    backend.calls.filter((c) => c.cmd === cmd).map((c) => (c.answer as { ok: unknown }).ok);
  const uptimes = answers("get_system_info").map((info) =>
    ((info as { uptimeSeconds: number }).uptimeSeconds / 86_400).toFixed(1),
  );
  const uptime = await page
    .locator(".checkup-category")
    .filter({ hasText: "Windows uptime" })
    .locator("li")
    .first()
    .textContent();
  expect(uptimes).toContain(/running for ([\d.]+) days/.exec(uptime ?? "")?.[1]);
  const counts = answers("get_processes").map((list) => String((list as unknown[]).length));
  const inspected = await page
    .locator(".checkup-category")
    .filter({ hasText: "Running processes" })
    .locator("li")
    .first()
    .textContent();
  expect(counts).toContain(/^(\d+) processes were inspected\.$/.exec(inspected ?? "")?.[1]);
  await expect(page.locator(".checkup-category")).toHaveCount(13);
  await page.screenshot({ path: artifact("checkup-backend.png") });
});
