import { describe, expect, it } from "vitest";
import type { ProcessEntry } from "../../client/types";
import { EXPLAINED_NAMES, FALLBACK_EXPLANATION, explainProcess } from "./explanations";
import {
  confirmEndText,
  emptyTableText,
  endFailureText,
  heldOrder,
  statusClass,
  visibleRows,
} from "./rows";

function row(
  pid: number,
  name: string,
  cpu: number,
  ramMb: number,
  status = "running",
): ProcessEntry {
  return { pid, name, cpu, ramMb, diskMbps: 0, netMbps: 0, status };
}

const list = [
  row(1, "chrome.exe", 5, 300),
  row(2, "Code.exe", 9, 300),
  row(3, "notchrome", 1, 900),
  row(4, "System", 9, 20),
  row(5, "svchost.exe", 0, 300),
];

describe("visible rows", () => {
  it.each([
    ["  CHROME  ", [1, 3]],
    ["chrome", [1, 3]],
    ["", [2, 4, 1, 3, 5]],
    ["   ", [2, 4, 1, 3, 5]],
    [".EXE", [2, 1, 5]],
    ["firefox", []],
  ])("search %j keeps %j by CPU", (search, pids) => {
    expect(visibleRows(list, search, "cpu").map((p) => p.pid)).toEqual(pids);
  });

  it("sorts by RAM largest first, ties in backend order", () => {
    expect(visibleRows(list, "", "ramMb").map((p) => p.pid)).toEqual([3, 1, 2, 5, 4]);
  });

  it("leaves the backend's list untouched", () => {
    const before = list.map((p) => p.pid);
    visibleRows(list, "", "ramMb");
    expect(list.map((p) => p.pid)).toEqual(before);
  });
});

describe("held order", () => {
  it.each([
    ["new figures keep the order seen", [2, 4, 1, 3, 5], [2, 4, 1, 3, 5]],
    ["figures that would re-sort stay put", [5, 3, 1, 4, 2], [5, 3, 1, 4, 2]],
    ["an ended process drops out", [5, 3, 9, 1, 4, 2], [5, 3, 1, 4, 2]],
    ["a new process follows, in sorted order", [5, 1], [5, 1, 2, 4, 3]],
    ["nothing seen yet: the sorted order", [], [2, 4, 1, 3, 5]],
  ])("%s", (_, seen, pids) => {
    const sorted = visibleRows(list, "", "cpu");
    expect(heldOrder(sorted, seen).map((p) => p.pid)).toEqual(pids);
  });
});

describe("row texts", () => {
  it.each([
    ["running", "proc-status-running"],
    ["not responding", "proc-status-not-responding"],
    ["a b c", "proc-status-a-b c"],
  ])("status %j has class %s", (status, cls) => {
    expect(statusClass(status)).toBe(cls);
  });

  it("empty table line quotes the search exactly as typed", () => {
    expect(emptyTableText(true, "x")).toBe("Loading processes...");
    expect(emptyTableText(true, "x", true)).toBe("The process list could not be read.");
    expect(emptyTableText(false, "x", true)).toBe('No processes match "x".');
    expect(emptyTableText(false, "  zzz ")).toBe('No processes match "  zzz ".');
    expect(emptyTableText(false, "")).toBe('No processes match "".');
  });

  it("confirmation asks with a blank line before the warning", () => {
    expect(confirmEndText("Photos.exe", 8080)).toBe(
      "End Photos.exe (PID 8080)?\n\nAny unsaved work in that app may be lost.",
    );
  });

  it.each([
    [
      "protected process: System is owned by Windows, so Orvane will not end it.",
      "protected process: System is owned by Windows, so Orvane will not end it.",
    ],
    [new Error("bridge gone"), "bridge gone"],
    [{ message: "from an object" }, "from an object"],
    [42, "failed kill: Orvane could not end that process."],
    [null, "failed kill: Orvane could not end that process."],
    [{ code: 5 }, "failed kill: Orvane could not end that process."],
  ])("end failure %j reads %j", (failure, text) => {
    expect(endFailureText(failure)).toBe(text);
  });
});

describe("explanations", () => {
  it("holds fifty distinct names and Orvane's own Linux name", () => {
    expect(new Set(EXPLAINED_NAMES).size).toBe(51);
  });

  it("looks names up exactly", () => {
    expect(explainProcess("System")).toBe(
      "The core of Windows itself. It's always running and uses very little. Never end this one.",
    );
    expect(explainProcess("system")).toBe(FALLBACK_EXPLANATION);
    expect(explainProcess("CHROME.EXE")).toBe(FALLBACK_EXPLANATION);
    expect(explainProcess("orvane.exe")).toBe(
      "That's this app! Orvane itself. Closing it just closes this window.",
    );
    expect(explainProcess("orvane")).toBe(explainProcess("orvane.exe"));
  });

  // Every entry ends with the advice of its group, so a user can act on it.
  it.each([
    [
      [
        "chrome.exe",
        "Code.exe",
        "Teams.exe",
        "Discord.exe",
        "Spotify.exe",
        "steam.exe",
        "WindowsTerminal.exe",
        "msedge.exe",
        "firefox.exe",
        "steamwebhelper.exe",
        "GameBar.exe",
        "Widgets.exe",
        "notepad.exe",
      ],
      /Safe to close/,
    ],
    [
      ["System", "wininit.exe", "winlogon.exe", "services.exe", "lsass.exe", "smss.exe"],
      /Never end this one\.$/,
    ],
    [["MsMpEng.exe", "dwm.exe", "svchost.exe"], /Don't end it — /],
    [
      [
        "explorer.exe",
        "SearchIndexer.exe",
        "RuntimeBroker.exe",
        "sihost.exe",
        "taskhostw.exe",
        "ctfmon.exe",
        "Registry",
        "SearchHost.exe",
        "ShellExperienceHost.exe",
        "dllhost.exe",
        "fontdrvhost.exe",
        "NisSrv.exe",
        "SecurityHealthService.exe",
      ],
      /Best left alone\.$/,
    ],
  ])("group %j carries its advice", (names, advice) => {
    for (const name of names) expect(explainProcess(name), name).toMatch(advice);
  });

  it("writes short entries of one to three sentences", () => {
    for (const name of EXPLAINED_NAMES) {
      const sentences = explainProcess(name).split(/(?<=[.!?])\s+(?=[A-Z])/);
      expect(sentences.length, name).toBeLessThanOrEqual(3);
    }
  });
});
