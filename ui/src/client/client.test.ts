import { describe, expect, it, vi } from "vitest";
import { BACKEND_UNREACHABLE, createClient, readFailureText } from "./client";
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

  it("rejects a failing read with the backend's sentence, never demo data, and tries again next time", async () => {
    const invoke = vi
      .fn<(cmd: string) => Promise<unknown>>()
      .mockRejectedValueOnce(
        "metrics state lock poisoned: poisoned lock: another task failed inside",
      )
      .mockResolvedValueOnce([{ pid: 1 }]);
    const c = createClient(true, () => invoke, demo());
    await expect(c.fetchProcesses()).rejects.toBe(
      "metrics state lock poisoned: poisoned lock: another task failed inside",
    );
    expect(await c.fetchProcesses()).toEqual([{ pid: 1 }]);
  });

  it("rejects every read when the bridge cannot be reached at all", async () => {
    const c = createClient(
      true,
      () => {
        throw new Error("bridge gone");
      },
      demo(),
    );
    for (const read of [
      c.fetchMetrics,
      c.fetchProcesses,
      c.fetchStartupApps,
      c.fetchSystemInfo,
      c.fetchHardwareStatus,
      c.runAnalysis,
    ]) {
      await expect(read()).rejects.toThrow("bridge gone");
    }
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

describe("a failed read as one line", () => {
  it.each([
    ["the backend's sentence", "Access is denied. (os error 5)", "Access is denied. (os error 5)"],
    ["only its first line", "first line\nsecond line", "first line"],
    ["an error's message", new Error("bridge gone"), "bridge gone"],
    ["an empty sentence", "  ", BACKEND_UNREACHABLE],
    ["anything else", { code: 5 }, BACKEND_UNREACHABLE],
    ["nothing", undefined, BACKEND_UNREACHABLE],
  ])("%s", (_, failure, line) => {
    expect(readFailureText(failure)).toBe(line);
  });
});
