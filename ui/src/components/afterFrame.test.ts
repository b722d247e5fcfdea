// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FRAME_MS, afterFrame } from "./afterFrame";

function setVisibility(state: "hidden" | "visible") {
  Object.defineProperty(document, "visibilityState", { value: state, configurable: true });
  document.dispatchEvent(new Event("visibilitychange"));
}

describe("afterFrame", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    setVisibility("visible");
    vi.useRealTimers();
  });

  it.each([
    // asked wait, when it runs
    [0, FRAME_MS],
    [5, FRAME_MS],
    [83, 83],
  ])("asked to wait %d ms, runs after %d ms", (afterMs, runsAt) => {
    const callback = vi.fn();
    afterFrame(callback, afterMs);
    vi.advanceTimersByTime(runsAt - 1);
    expect(callback).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(callback).toHaveBeenCalledOnce();
  });

  it("draws nothing while the page is hidden, and runs once when it is shown again", () => {
    const callback = vi.fn();
    setVisibility("hidden");
    afterFrame(callback);
    vi.advanceTimersByTime(10 * FRAME_MS);
    // Another hidden state change is not a showing.
    setVisibility("hidden");
    expect(callback).not.toHaveBeenCalled();
    setVisibility("visible");
    setVisibility("hidden");
    setVisibility("visible");
    expect(callback).toHaveBeenCalledOnce();
  });
});
