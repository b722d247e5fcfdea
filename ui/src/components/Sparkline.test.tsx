// @vitest-environment happy-dom
import { cleanup, render } from "@testing-library/preact";
import { afterEach, describe, expect, it } from "vitest";
import { Sparkline } from "./Sparkline";

afterEach(cleanup);

const line = (container: Element) => container.querySelector("polyline")?.getAttribute("points");

describe("Sparkline", () => {
  it("follows a changed value, a changed scale and a list grown from one value", () => {
    const { container, rerender } = render(<Sparkline values={[0]} max={100} color="red" />);
    expect(container.querySelector(".sparkline-empty")).not.toBeNull();
    rerender(<Sparkline values={[0, 50]} max={100} color="red" />);
    expect(line(container)).toBe("0.0,42.0 160.0,22.0");
    rerender(<Sparkline values={[0, 100]} max={100} color="red" />);
    expect(line(container)).toBe("0.0,42.0 160.0,2.0");
    rerender(<Sparkline values={[0, 100]} max={200} color="red" />);
    expect(line(container)).toBe("0.0,42.0 160.0,22.0");
    rerender(<Sparkline values={[0, 100]} max={200} color="blue" />);
    expect(container.querySelector("polyline")?.getAttribute("style")).toContain("blue");
  });
});
