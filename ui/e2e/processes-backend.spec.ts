import { spawn, type ChildProcess } from "node:child_process";
import { copyFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { StdioBackend } from "./cli";
import { openPage, processRow } from "./pages-helpers";
import { expect, test } from "./shell";

// A real process table is long and this machine is shared with builds: allow it time.
test.describe.configure({ timeout: 90_000 });

interface Named {
  name: string;
  child: ChildProcess;
  exited: Promise<void>;
  dispose: () => void;
}

// A sleeping child under a name no other process has, so its row is unmistakable.
function spawnNamed(): Named {
  const dir = mkdtempSync(join(tmpdir(), "orvane-e2e-"));
  const name = `orvkid${String(process.pid % 100_000).padStart(5, "0")}`;
  const exe = join(dir, name);
  copyFileSync("/bin/sleep", exe);
  const child = spawn(exe, ["300"], { stdio: "ignore" });
  const exited = new Promise<void>((done) =>
    child.once("exit", () => {
      done();
    }),
  );
  return {
    name,
    child,
    exited,
    dispose: () => {
      child.kill("SIGKILL");
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

function lastProcessList(backend: StdioBackend): { pid: number; name: string }[] | undefined {
  const last = backend.calls.filter((c) => c.cmd === "get_processes").at(-1);
  return last && "ok" in last.answer
    ? (last.answer.ok as { pid: number; name: string }[])
    : undefined;
}

test("the Processes page lists this machine's processes and ends a child of the test", async ({
  page,
  backend,
}) => {
  const kid = spawnNamed();
  try {
    await page.clock.install();
    await page.goto("./");
    await openPage(page, "Processes");
    const row = processRow(page, kid.name);
    await expect(row).toHaveCount(1);
    await expect(row.locator(".processes-pid")).toHaveText(String(kid.child.pid));

    // Every process the backend listed has its row; none is left out or made up.
    await expect
      .poll(async () => {
        const listed = lastProcessList(backend)?.length;
        const shown = await page.locator(".process-table tbody .processes-name").count();
        return listed === shown && shown > 1;
      })
      .toBe(true);

    await page.getByPlaceholder("Search processes…").fill(kid.name.toUpperCase());
    await expect(page.locator(".process-table tbody .processes-name")).toHaveText([kid.name]);

    // Hold the clock so the toast stays up however slow this machine is. The row must go with
    // the list that the page fetches at once after ending the task, not with a later poll.
    await page.clock.pauseAt(Date.now() + 10_000);
    page.once("dialog", (dialog) => void dialog.accept());
    await row.getByRole("button", { name: "End Task" }).click();
    await expect(page.locator(".toast")).toHaveText(`Ended ${kid.name}.`);
    await kid.exited;
    await expect(row).toHaveCount(0);
    await expect(page.locator(".process-table tbody td")).toHaveText(
      `No processes match "${kid.name.toUpperCase()}".`,
    );
    const ended = backend.calls.filter((c) => c.cmd === "end_task");
    expect(ended).toEqual([
      { cmd: "end_task", args: { pid: kid.child.pid }, answer: { ok: null } },
    ]);
  } finally {
    kid.dispose();
  }
});

test("a refused end shows the backend's sentence and keeps the row", async ({ page, backend }) => {
  await page.clock.install();
  await page.goto("./");
  await openPage(page, "Processes");
  const init = page
    .locator(".process-table tbody tr")
    .filter({ has: page.locator(".processes-pid", { hasText: /^1$/ }) });
  await expect(init).toHaveCount(1);
  // Hold the clock so the toast stays up however slow this machine is.
  await page.clock.pauseAt(Date.now() + 10_000);

  page.once("dialog", (dialog) => void dialog.accept());
  await init.getByRole("button", { name: "End Task" }).click();
  await expect(page.locator(".toast")).toBeVisible();
  const answer = backend.calls.find((c) => c.cmd === "end_task")?.answer;
  expect(answer).toEqual({
    error: expect.stringMatching(/^protected process: .+, so Orvane will not end it\.$/),
  });
  await expect(page.locator(".toast")).toHaveText((answer as { error: string }).error);
  await expect(init).toHaveCount(1);
  await expect(init.getByRole("button", { name: "End Task" })).toBeEnabled();
});
