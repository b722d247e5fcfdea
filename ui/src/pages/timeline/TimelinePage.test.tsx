// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/preact";
import { afterEach, describe, expect, it } from "vitest";
import { buildInsights } from "../../recorder/insights";
import { MINUTE, event, likely, snap } from "../../testing/timeline";
import { TimelinePage } from "./TimelinePage";

afterEach(cleanup);

const EMPTY_TEXT = "Timeline data appears after a few samples.";

describe("TimelinePage", () => {
  it("shows the empty state of every part on an empty timeline", () => {
    render(<TimelinePage snapshots={[]} events={[]} insights={buildInsights([], [])} />);
    expect(screen.getAllByText(EMPTY_TEXT)).toHaveLength(5);
    expect(document.querySelector(".timeline-summary .card-value")?.textContent).toBe("0");
    expect(screen.getByText("No significant performance issues detected.")).toBeTruthy();
    expect(screen.getByText("Click an event marker to inspect it.")).toBeTruthy();
  });

  it("needs two snapshots in range to draw", () => {
    const now = Date.now();
    const { rerender } = render(
      <TimelinePage snapshots={[snap(now - MINUTE)]} events={[]} insights={[]} />,
    );
    expect(screen.getAllByText(EMPTY_TEXT)).toHaveLength(5);
    rerender(
      <TimelinePage
        snapshots={[snap(now - 2 * MINUTE), snap(now - MINUTE)]}
        events={[]}
        insights={[]}
      />,
    );
    expect(screen.queryAllByText(EMPTY_TEXT)).toHaveLength(0);
    expect(document.querySelectorAll(".timeline-chart svg")).toHaveLength(5);
  });

  it("marks a recorded spike on every chart and details the last event", () => {
    const now = Date.now();
    const snapshots = [
      snap(now - 3 * MINUTE),
      snap(now - 2 * MINUTE, { cpu: 96 }),
      snap(now - MINUTE),
    ];
    const first = event("disk_spike", now - 3 * MINUTE, { title: "Disk jumped." });
    const spike = event("cpu_spike", now - 2 * MINUTE, {
      title: "CPU spiked to 96%.",
      likelyProcesses: [likely("render.exe", 71.25, 2560)],
    });
    render(<TimelinePage snapshots={snapshots} events={[first, spike]} insights={[]} />);
    expect(
      document.querySelectorAll('.timeline-marker[aria-label="CPU spiked to 96%."]'),
    ).toHaveLength(5);
    expect(document.querySelectorAll(".timeline-marker.selected")).toHaveLength(5);
    const details = document.querySelector(".timeline-event")?.textContent ?? "";
    expect(details).toContain("CPU spiked to 96%.");
    expect(details).toContain("render.exe");
    expect(details).toContain("CPU 71.3%");
    expect(details).toContain("2.5 GB");

    fireEvent.click(
      document.querySelector('.timeline-marker[aria-label="Disk jumped."]') as Element,
    );
    expect(document.querySelector(".timeline-event-title")?.textContent).toBe("Disk jumped.");
    expect(screen.getByText("No process snapshot was available for this marker.")).toBeTruthy();
  });

  it("counts only the chosen range's events as markers", () => {
    const now = Date.now();
    const events = [
      event("cpu_spike", now - 3 * 60 * MINUTE),
      event("disk_spike", now - 5 * MINUTE),
    ];
    render(<TimelinePage snapshots={[]} events={events} insights={[]} />);
    const markers = () => document.querySelector(".timeline-summary .card-value")?.textContent;
    expect(markers()).toBe("1");
    fireEvent.click(screen.getByRole("button", { name: "6H" }));
    expect(markers()).toBe("2");
  });
});
