// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/preact";
import { afterEach, expect, it, vi } from "vitest";
import { Sidebar } from "./Sidebar";

afterEach(cleanup);

it("says Checking… until the first sample, then shows the badge", () => {
  const view = render(<Sidebar active="dashboard" status={null} onNavigate={vi.fn()} />);
  expect(view.container.querySelector(".sidebar-footer")?.textContent).toBe("Checking…");
  view.rerender(<Sidebar active="dashboard" status="slowdown" onNavigate={vi.fn()} />);
  const badge = view.container.querySelector(".status-badge");
  expect(badge?.textContent).toBe("Slowdown Detected");
  expect(badge?.classList.contains("status-slowdown")).toBe(true);
});

it("marks the active page and navigates on a press", () => {
  const onNavigate = vi.fn();
  render(<Sidebar active="health" status="healthy" onNavigate={onNavigate} />);
  expect(screen.getByRole("button", { name: "System Health" }).className).toContain(
    "nav-item-active",
  );
  fireEvent.click(screen.getByRole("button", { name: "Assistant" }));
  expect(onNavigate).toHaveBeenCalledWith("assistant");
});
