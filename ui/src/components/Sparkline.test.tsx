// @vitest-environment happy-dom
import { cleanup, render } from "@testing-library/preact";
import { afterAll, afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { standInCanvases, strokedLine } from "../testing/canvasStandIn";
import { FRAME_MS } from "./afterFrame";
import { Sparkline } from "./Sparkline";

const canvases = standInCanvases();
beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});
afterAll(canvases.restore);

const pen = (container: Element) => canvases.penOf(container.querySelector("canvas.sparkline"));
const frame = () => vi.advanceTimersByTime(FRAME_MS);
// Sparklines are painted from the frame after the one that shows a change.
const nextFrame = () => vi.advanceTimersByTime(2 * FRAME_MS);

describe("Sparkline", () => {
  it("follows a changed value, a changed scale and a list grown from one value", () => {
    const { container, rerender } = render(<Sparkline values={[0]} max={100} color="red" />);
    expect(container.querySelector(".sparkline-empty")).not.toBeNull();
    rerender(<Sparkline values={[0, 50]} max={100} color="red" />);
    nextFrame();
    expect(strokedLine(pen(container))).toBe("0.0,42.0 160.0,22.0");
    rerender(<Sparkline values={[0, 100]} max={100} color="red" />);
    nextFrame();
    expect(strokedLine(pen(container))).toBe("0.0,42.0 160.0,2.0");
    rerender(<Sparkline values={[0, 100]} max={200} color="red" />);
    nextFrame();
    expect(strokedLine(pen(container))).toBe("0.0,42.0 160.0,22.0");
    rerender(<Sparkline values={[0, 100]} max={200} color="blue" />);
    nextFrame();
    expect(pen(container)?.strokes.map((s) => s.style)).toEqual(["blue", "blue"]);
  });

  it("is not drawn again for a fresh list of the same values", () => {
    const { container, rerender } = render(<Sparkline values={[0, 50]} max={100} color="red" />);
    nextFrame();
    const clears = pen(container)?.clears;
    expect(clears).toBe(1);
    rerender(<Sparkline values={[0, 50]} max={100} color="red" />);
    nextFrame();
    expect(pen(container)?.clears).toBe(clears);
  });

  it("strokes a long history as at most one point per pixel of its canvas, its spike kept", () => {
    const values = Array.from({ length: 3600 }, (_, i) => (i === 1777 ? 97 : 20));
    const { container } = render(<Sparkline values={values} max={100} color="red" />);
    nextFrame();
    const line = strokedLine(pen(container))?.split(" ") ?? [];
    // The stand-in canvas is 160 pixels across.
    expect(line.length).toBeGreaterThan(2);
    expect(line.length).toBeLessThanOrEqual(160);
    expect(line).toContain("79.0,3.2");
  });

  it("are painted from the next frame on, three per frame", () => {
    const { container } = render(
      <>
        {[10, 20, 30, 40, 50, 60, 70].map((v) => (
          <Sparkline key={v} values={[0, v]} max={100} color="red" />
        ))}
      </>,
    );
    const painted = () =>
      [...container.querySelectorAll("canvas.sparkline")].filter((c) => canvases.penOf(c)?.clears)
        .length;
    expect(painted()).toBe(0);
    frame();
    expect(painted()).toBe(0);
    frame();
    expect(painted()).toBe(3);
    frame();
    expect(painted()).toBe(6);
    frame();
    expect(painted()).toBe(7);
  });
});
