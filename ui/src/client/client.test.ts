import { describe, expect, it, vi } from "vitest";
import { createClient } from "./client";
import { createDemo } from "./demo";
import { seeded } from "../testing/seeded";

const demo = () => createDemo(seeded(2), 0, () => 0);

describe("outside the shell", () => {
  it("reads demo data and never touches the bridge; writes succeed without effect", async () => {
    const invoker = vi.fn(() => {
      throw new Error("no bridge here");
    });
    const c = createClient(false, invoker, demo());
    expect((await c.fetchProcesses()).length).toBe(16);
    expect((await c.runAnalysis()).healthScore).toBeGreaterThan(0);
    await expect(c.endTask(4212)).resolves.toBeUndefined();
    await expect(c.setStartupAppEnabled("steam", false)).resolves.toBeUndefined();
    expect(invoker).not.toHaveBeenCalled();
  });
});

describe("inside the shell", () => {
  it("passes the command name and arguments through and returns the answer", async () => {
    const invoke = vi.fn((cmd: string) => Promise.resolve(cmd === "get_processes" ? [] : null));
    const c = createClient(true, () => invoke, demo());
    expect(await c.fetchProcesses()).toEqual([]);
    await c.endTask(77);
    await c.setStartupAppEnabled("teams", true);
    expect(invoke.mock.calls).toEqual([
      ["get_processes", {}],
      ["end_task", { pid: 77 }],
      ["set_startup_app_enabled", { id: "teams", enabled: true }],
    ]);
  });

  it("answers demo data for a failing read, once, and tries the command again next time", async () => {
    const invoke = vi
      .fn<(cmd: string) => Promise<unknown>>()
      .mockRejectedValueOnce("get_processes is not available in this build yet.")
      .mockResolvedValueOnce([{ pid: 1 }]);
    const c = createClient(true, () => invoke, demo());
    expect(await c.fetchProcesses()).toHaveLength(16);
    expect(await c.fetchProcesses()).toEqual([{ pid: 1 }]);
  });

  it("answers demo data when the bridge cannot be reached at all", async () => {
    const c = createClient(
      true,
      () => {
        throw new Error("bridge gone");
      },
      demo(),
    );
    expect((await c.fetchStartupApps()).map((a) => a.id)).toContain("steam");
  });

  it("lets a write's failure reach the caller unchanged", async () => {
    const c = createClient(
      true,
      // The shell's invoke rejects with the backend's sentence itself, not an Error.
      // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors
      () => () => Promise.reject("Access is denied. (os error 5)"),
      demo(),
    );
    await expect(c.endTask(4)).rejects.toBe("Access is denied. (os error 5)");
  });
});
