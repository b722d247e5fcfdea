// @vitest-environment happy-dom
import { cleanup, fireEvent, screen } from "@testing-library/preact";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { StartupApp } from "../../client/types";
import { fakeClient, renderWithClient } from "../../testing/fakeClient";
import { StartupPage } from "./StartupPage";

afterEach(cleanup);

function app(id: string, name: string, enabled: boolean): StartupApp {
  return { id, name, publisher: "", impact: "low", enabled, explanation: "" };
}

const APPS = [app("hkcu:Chat", "Chat", true), app("hkcu:Sync", "Sync", false)];

function deferred() {
  let settle!: { resolve: () => void; reject: (why: unknown) => void };
  const promise = new Promise<void>((resolve, reject) => {
    settle = { resolve, reject };
  });
  return { promise, ...settle };
}

async function shownSwitches() {
  return (await screen.findAllByRole("switch")).map((s) => s.getAttribute("aria-checked"));
}

describe("StartupPage switches through the frame's client", () => {
  it("moves the switch at once and puts back only that app's change on a refusal", async () => {
    const answer = deferred();
    const setStartupAppEnabled = vi.fn(() => answer.promise);
    const client = fakeClient({
      fetchStartupApps: () => Promise.resolve(APPS),
      setStartupAppEnabled,
    });
    renderWithClient(client, <StartupPage />);

    fireEvent.click(await screen.findByRole("switch", { name: "Chat" }));
    fireEvent.click(screen.getByRole("switch", { name: "Sync" }));
    expect(setStartupAppEnabled.mock.calls).toEqual([
      ["hkcu:Chat", false],
      ["hkcu:Sync", true],
    ]);
    expect(await shownSwitches()).toEqual(["false", "true"]);

    answer.reject("Access is denied.");
    expect(await screen.findByRole("status")).toHaveProperty(
      "textContent",
      "Couldn't change Sync: Access is denied.",
    );
    expect(await shownSwitches()).toEqual(["true", "false"]);
  });

  it.each([
    [true, "Chat disabled. Takes effect the next time you sign in."],
    [false, "Chat disabled (browser preview — changes aren't saved)."],
  ])("says where the change went (in the shell: %s)", async (inShell, toast) => {
    const client = fakeClient({
      inShell,
      fetchStartupApps: () => Promise.resolve(APPS),
      setStartupAppEnabled: () => Promise.resolve(),
    });
    renderWithClient(client, <StartupPage />);
    fireEvent.click(await screen.findByRole("switch", { name: "Chat" }));
    expect((await screen.findByRole("status")).textContent).toBe(toast);
    expect(await shownSwitches()).toEqual(["false", "false"]);
  });
});
