// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/preact";
import { afterEach, describe, expect, it } from "vitest";
import type { TimelineEvent } from "../../recorder/timeline";
import { MINUTE, T0, event, snap } from "../../testing/timeline";
import { RecorderPage } from "./RecorderPage";

afterEach(cleanup);

const older = event("cpu_spike", T0, { title: "Older spike." });
const middle = event("disk_spike", T0 + 10 * MINUTE, { title: "Disk burst." });
const newest = event("ram_pressure", T0 + 20 * MINUTE, { title: "Memory filled." });
const idle = event("long_idle", T0 + 30 * MINUTE, { title: "Quiet." });
const EVENTS = [older, middle, newest, idle];

const detailTitle = () => document.querySelector(".recorder-event-title")?.textContent;
const listed = () =>
  Array.from(document.querySelectorAll(".recorder-event-name"), (n) => n.textContent);

function show(events: readonly TimelineEvent[], requestedId: string | null = null) {
  return render(<RecorderPage snapshots={[]} events={events} requestedId={requestedId} />);
}

describe("RecorderPage", () => {
  it("lists replayable events newest first and shows the newest", () => {
    show(EVENTS);
    expect(listed()).toEqual(["Memory filled.", "Disk burst.", "Older spike."]);
    expect(detailTitle()).toBe("Memory filled.");
  });

  it("opens on the event the Dashboard asked for, even when it is not the newest", () => {
    show(EVENTS, older.id);
    expect(detailTitle()).toBe("Older spike.");
    expect(document.querySelector(".recorder-event.active .recorder-event-name")?.textContent).toBe(
      "Older spike.",
    );
  });

  it("falls back to the newest match when the shown event is pruned", () => {
    const view = show(EVENTS, middle.id);
    expect(detailTitle()).toBe("Disk burst.");
    view.rerender(<RecorderPage snapshots={[]} events={[older, newest]} requestedId={middle.id} />);
    expect(detailTitle()).toBe("Memory filled.");
  });

  it("keeps a selection the query hides, showing the first result meanwhile", () => {
    show(EVENTS);
    fireEvent.click(screen.getByText("Older spike."));
    expect(detailTitle()).toBe("Older spike.");
    const search = screen.getByPlaceholderText("Search CPU spikes, Chrome, Defender, Memory...");
    fireEvent.input(search, { target: { value: "storage" } });
    expect(detailTitle()).toBe("Disk burst.");
    fireEvent.input(search, { target: { value: "" } });
    expect(detailTitle()).toBe("Older spike.");
  });

  it("says so when a query matches nothing", () => {
    show(EVENTS);
    fireEvent.input(screen.getByRole("searchbox"), { target: { value: "no such thing" } });
    expect(screen.getByText("No matching events recorded yet.")).toBeTruthy();
    expect(screen.getByText("No recordings yet")).toBeTruthy();
  });

  it("has nothing to replay in a store of idle stretches", () => {
    show([idle]);
    expect(screen.getByText("No recordings yet")).toBeTruthy();
    expect(listed()).toEqual([]);
  });

  it("shows empty windows and empty graphs for an event without snapshots around it", () => {
    render(
      <RecorderPage snapshots={[snap(T0 - 60 * MINUTE)]} events={[older]} requestedId={null} />,
    );
    const windows = Array.from(document.querySelectorAll(".recorder-windows .card"), (c) => [
      c.querySelector(".card-value")?.textContent,
      c.querySelector(".card-detail")?.textContent,
    ]);
    expect(windows).toEqual([
      ["0", "Avg CPU 0% · Avg RAM 0%"],
      ["0", "Avg CPU 0% · Avg RAM 0%"],
      ["0", "Avg CPU 0% · Avg RAM 0%"],
    ]);
    expect(document.querySelectorAll(".recorder-graph .sparkline-empty")).toHaveLength(5);
    expect(screen.getByText("No process snapshot was available for this event.")).toBeTruthy();
  });

  it("averages and graphs the window, counting the minute around the event twice", () => {
    const around = [
      snap(T0 - 2 * MINUTE, { cpu: 10, ramPct: 40 }),
      snap(T0, { cpu: 95, ramPct: 60 }),
      snap(T0 + 2 * MINUTE, { cpu: 30, ramPct: 50 }),
    ];
    render(<RecorderPage snapshots={around} events={[older]} requestedId={null} />);
    const details = Array.from(
      document.querySelectorAll(".recorder-windows .card-detail"),
      (d) => d.textContent,
    );
    expect(details).toEqual([
      "Avg CPU 10% · Avg RAM 40%",
      "Avg CPU 95% · Avg RAM 60%",
      "Avg CPU 30% · Avg RAM 50%",
    ]);
    expect(document.querySelectorAll(".recorder-graph canvas.sparkline")).toHaveLength(5);
  });
});
