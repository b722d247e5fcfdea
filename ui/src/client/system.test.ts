import { afterEach, describe, expect, it, vi } from "vitest";
import { detectSystem, systemWords } from "./system";

const WEBKITGTK =
  "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/16.0 Safari/605.1.15";
const WEBVIEW2 =
  "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36 Edg/120.0.0.0";
const ANDROID = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/120.0 Mobile";

describe("detectSystem", () => {
  it.each([
    ["Linux shell's web view", true, WEBKITGTK, "linux"],
    ["Windows shell's web view", true, WEBVIEW2, "windows"],
    ["preview in a Linux browser shows the demo Windows PC", false, WEBKITGTK, "windows"],
    ["preview in a Windows browser", false, WEBVIEW2, "windows"],
    ["a phone's user agent is not the Linux desktop", true, ANDROID, "windows"],
    ["no user agent", true, "", "windows"],
  ])("%s", (_what, shell, agent, system) => {
    expect(detectSystem(shell, agent)).toBe(system);
  });
});

describe("Linux words", () => {
  it("name no Windows source", () => {
    for (const [key, word] of Object.entries(systemWords("linux"))) {
      expect(word, key).not.toMatch(/Windows|registry|Defender|PowerShell/);
    }
  });
});

describe("the page's sentences inside the Linux window", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.resetModules();
  });

  it("speak of Linux and its sources", async () => {
    vi.resetModules();
    vi.stubGlobal("window", { orvane: { invoke: () => Promise.resolve(null) } });
    vi.stubGlobal("navigator", { userAgent: WEBKITGTK });
    const { emptyListText, startupSubtitle } = await import("../pages/startup/startup_text");
    const { CATEGORIES, categorySummary } = await import("../reports/checkup/categories");
    const { windowsCheckCards } = await import("../pages/health/health_text");
    const labels = CATEGORIES.map((c) => c.label);
    const cards = windowsCheckCards({} as Parameters<typeof windowsCheckCards>[0]);
    const cases: [string, string][] = [
      [emptyListText(true), "No startup apps found in the autostart folders."],
      [startupSubtitle([]), "These apps launch automatically when you sign in."],
      [categorySummary("uptime", 95), "System uptime looks strong."],
      [categorySummary("windows_update", 60), "System update needs attention."],
      [
        cards.map((c) => c.title).join(" | "),
        "Temp & cache estimate | Antivirus | Firewall | System update",
      ],
      [cards[3]?.detail ?? "", "System update status is unavailable."],
    ];
    for (const [shown, expected] of cases) expect(shown).toBe(expected);
    expect(labels.join(" ")).not.toContain("Windows");
  });
});
