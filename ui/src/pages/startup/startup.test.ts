import { describe, expect, it } from "vitest";
import type { StartupApp } from "../../client/types";
import {
  emptyListText,
  impactLabel,
  startupSubtitle,
  toggleFailedToast,
  toggledToast,
  withEnabled,
} from "./startup_text";

function app(id: string, impact: string, enabled: boolean): StartupApp {
  return { id, name: id, publisher: "", impact, enabled, explanation: "" };
}

const first = "These apps launch automatically when Windows starts.";

describe("subtitle", () => {
  it.each([
    [[], first],
    [[app("a", "high", false), app("b", "medium", true)], first],
    [
      [app("a", "high", true), app("b", "high", false)],
      `${first} 1 high-impact app is slowing down your boot.`,
    ],
    [
      [app("a", "high", true), app("b", "high", true), app("c", "low", true)],
      `${first} 2 high-impact apps are slowing down your boot.`,
    ],
  ])("for %j", (apps, text) => {
    expect(startupSubtitle(apps)).toBe(text);
  });

  it("says sign-in for entries from the desktop's autostart folders", () => {
    const apps = [app("xdg:discord.desktop", "high", true), app("xdg:notes.desktop", "none", true)];
    expect(startupSubtitle(apps)).toBe(
      "These apps launch automatically when you sign in. 1 high-impact app is slowing down your boot.",
    );
    expect(startupSubtitle([...apps, app("hkcu:Steam", "high", true)])).toBe(
      `${first} 2 high-impact apps are slowing down your boot.`,
    );
  });

  it("follows a switch at once", () => {
    const apps = [app("steam", "high", true), app("spotify", "medium", true)];
    expect(startupSubtitle(withEnabled(apps, "steam", false))).toBe(first);
  });
});

describe("switching", () => {
  it("changes only the named app", () => {
    const apps = [app("a", "high", true), app("b", "low", false)];
    expect(withEnabled(apps, "b", true)).toEqual([app("a", "high", true), app("b", "low", true)]);
    expect(apps[1]?.enabled).toBe(false);
  });

  it("rolls back its own change without undoing another one under way", () => {
    let apps = [app("a", "high", true), app("b", "low", true)];
    apps = withEnabled(apps, "a", false); // first change, still under way
    apps = withEnabled(apps, "b", false); // second change, refused
    apps = withEnabled(apps, "b", true);
    expect(apps.map((a) => a.enabled)).toEqual([false, true]);
  });

  it.each([
    [true, true, "Steam enabled. Takes effect the next time you sign in."],
    [false, true, "Steam disabled. Takes effect the next time you sign in."],
    [false, false, "Steam disabled (browser preview — changes aren't saved)."],
  ])("enabled=%s inShell=%s toasts %j", (enabled, inShell, text) => {
    expect(toggledToast("Steam", enabled, inShell)).toBe(text);
  });

  it("names the app and the backend's sentence on failure", () => {
    expect(toggleFailedToast("Steam", "access denied: needs administrator rights.")).toBe(
      "Couldn't change Steam: access denied: needs administrator rights.",
    );
    expect(toggleFailedToast("Steam", new Error("gone"))).toBe("Couldn't change Steam: gone");
  });
});

it("labels impacts and empty lists", () => {
  expect(["high", "medium", "low", "none"].map(impactLabel)).toEqual([
    "High impact",
    "Medium impact",
    "Low impact",
    "Not measured",
  ]);
  expect(emptyListText(false)).toBe("Loading startup apps…");
  expect(emptyListText(true)).toBe("No startup apps found in the Windows registry.");
  expect(emptyListText(false, true)).toBe("The startup apps could not be read.");
});
