import { describe, expect, it, vi } from "vitest";
import { createClient } from "./client/client";
import { createDemo } from "./client/demo";
import { withFirstReadingSent } from "./firstReading";
import { seeded } from "./testing/seeded";

const demo = () => createDemo(seeded(2), 0, () => 0);
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("the first reading", () => {
  it.each([
    { outcome: "answer", reply: () => Promise.resolve({ cpuUsage: 12 }) },
    { outcome: "failure", reply: () => Promise.reject(new Error("backend busy")) },
  ])("is asked for at once and its $outcome goes to the first poll only", async ({ reply }) => {
    const first = reply();
    const invoke = vi
      .fn<(cmd: string) => Promise<unknown>>()
      .mockReturnValueOnce(first)
      .mockResolvedValue({ cpuUsage: 40 });
    const client = withFirstReadingSent(createClient(true, () => invoke, demo()));
    expect(invoke.mock.calls).toEqual([["get_metrics", {}]]);

    // The poller starts later, once the page is built; a failure waits for it unreported.
    await settle();
    const taken = client.fetchMetrics();
    expect(invoke).toHaveBeenCalledTimes(1);
    expect(await taken.catch((e: unknown) => e)).toEqual(await first.catch((e: unknown) => e));

    expect(await client.fetchMetrics()).toEqual({ cpuUsage: 40 });
    expect(invoke).toHaveBeenCalledTimes(2);
  });

  it("leaves every other operation as it was", async () => {
    const invoke = vi.fn((cmd: string) => Promise.resolve(cmd === "get_processes" ? [] : null));
    const client = withFirstReadingSent(createClient(true, () => invoke, demo()));
    expect(client.inShell).toBe(true);
    expect(await client.fetchProcesses()).toEqual([]);
    await client.endTask(77);
    expect(invoke.mock.calls.map(([cmd]) => cmd)).toEqual([
      "get_metrics",
      "get_processes",
      "end_task",
    ]);
  });
});
