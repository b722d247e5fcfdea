import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { startPoller } from "./poller";

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

/** A fetch whose answers the test releases by hand, in any order. */
function manualFetch() {
  const pending: ((value: number) => void)[] = [];
  const fetch = vi.fn(() => new Promise<number>((resolve) => pending.push(resolve)));
  return { fetch, pending };
}

describe("startPoller", () => {
  it("fetches at once and then every period without waiting for answers", async () => {
    const { fetch } = manualFetch();
    const stop = startPoller(fetch, 1000, () => undefined);
    expect(fetch).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(2999);
    expect(fetch).toHaveBeenCalledTimes(3);
    stop();
    await vi.advanceTimersByTimeAsync(5000);
    expect(fetch).toHaveBeenCalledTimes(3);
  });

  it("applies answers in the order they arrive and drops those after the stop", async () => {
    const { fetch, pending } = manualFetch();
    const answers: number[] = [];
    const stop = startPoller(fetch, 500, (a) => answers.push(a));
    await vi.advanceTimersByTimeAsync(1000);
    pending[2]?.(3);
    pending[0]?.(1);
    await vi.runOnlyPendingTimersAsync();
    stop();
    pending[1]?.(2);
    await Promise.resolve();
    expect(answers).toEqual([3, 1]);
  });

  it("keeps polling after a failed fetch and hands the failure on", async () => {
    const fetch = vi.fn().mockRejectedValueOnce(new Error("down")).mockResolvedValue(5);
    const answers: number[] = [];
    const failures: unknown[] = [];
    const stop = startPoller(
      fetch as () => Promise<number>,
      100,
      (a) => answers.push(a),
      (f) => failures.push(f),
    );
    await vi.advanceTimersByTimeAsync(100);
    stop();
    expect(answers).toEqual([5]);
    expect(failures).toEqual([new Error("down")]);
  });
});
