import { describe, expect, it } from "vitest";
import { T0, event, likely, processEntry } from "../testing/timeline";
import { attributeProcessCause, causeRecommendations } from "./cause";
import { deriveProcessEvents, fillLikelyProcesses, pickLikelyProcesses } from "./enrich";
import type { LikelyProcess } from "./timeline";

describe("pickLikelyProcesses", () => {
  it("takes the top five by CPU, then the top five by memory, without repeats", () => {
    const list = [
      processEntry(1, "a", 50, 10),
      processEntry(2, "b", 40, 5000),
      processEntry(3, "c", 30, 20),
      processEntry(4, "d", 20, 30),
      processEntry(5, "e", 10, 40),
      processEntry(6, "f", 10, 4000),
      processEntry(7, "g", 0, 3000),
      processEntry(8, "h", 0, 3000),
      processEntry(9, "i", 0, 1),
    ];
    // f ties e at 10% and comes later, so the CPU five end at e; g and h tie on memory.
    expect(pickLikelyProcesses(list).map((p) => p.pid)).toEqual([1, 2, 3, 4, 5, 6, 7, 8]);
  });

  it("keeps at most ten and rounds CPU to one decimal and memory to whole MB", () => {
    const list = Array.from({ length: 30 }, (_, i) =>
      processEntry(i, `p${String(i)}`, i, 1000 - i),
    );
    const picked = pickLikelyProcesses(list);
    expect(picked).toHaveLength(10);
    expect(pickLikelyProcesses([processEntry(3, "x.exe", 12.25, 99.5)])).toEqual([
      { pid: 3, name: "x.exe", cpu: 12.3, ramMb: 100 },
    ]);
    expect(pickLikelyProcesses([])).toEqual([]);
  });
});

describe("fillLikelyProcesses", () => {
  it("fills empty process lists only", () => {
    const mine = [likely("mine.exe", 1, 1)];
    const procs = [likely("a.exe", 1, 1)];
    const filled = fillLikelyProcesses(
      [event("cpu_spike", T0), event("disk_spike", T0, { likelyProcesses: mine })],
      procs,
    );
    expect(filled.map((e) => e.likelyProcesses)).toEqual([procs, mine]);
  });
});

describe("deriveProcessEvents", () => {
  const defender = likely("MsMpEng.exe", 30, 300, 6001);

  it("names a Defender scan behind a CPU spike, with its cause and advice", () => {
    const spike = event("cpu_spike", T0);
    expect(deriveProcessEvents([spike], [likely("chrome.exe", 40, 900), defender])).toEqual([
      {
        id: `defender_scan-${String(T0)}`,
        timestamp: T0,
        type: "defender_scan",
        severity: "severe",
        title: "Microsoft Defender scan is active.",
        explanation:
          "Microsoft Defender scan is active. This was detected from the process snapshot attached to CPU spike.",
        whyItMatters:
          "This gives the replay a more specific supported explanation for the slowdown.",
        likelyProcesses: [defender],
        probableCause: "Microsoft Defender activity likely contributed to the slowdown.",
        confidence: 78,
        recommendations: [
          "Let the Defender scan finish if possible.",
          "Review the event again if scans happen during work or gaming.",
        ],
      },
    ]);
  });

  it.each<[string, string, LikelyProcess[], string[]]>([
    ["Defender under a disk spike", "disk_spike", [defender], ["defender_scan"]],
    ["Defender under memory pressure", "ram_pressure", [defender], []],
    [
      "Windows Update under a CPU spike",
      "cpu_spike",
      [likely("TiWorker.exe", 9, 80)],
      ["windows_update_activity"],
    ],
    [
      "Defender and Windows Update together",
      "cpu_spike",
      [likely("wuauclt.exe", 1, 1), defender],
      ["defender_scan", "windows_update_activity"],
    ],
    [
      "a 3 GB process under memory pressure",
      "ram_pressure",
      [likely("big.exe", 1, 3072)],
      ["large_process"],
    ],
    ["a 2.9 GB process under a health drop", "health_drop", [likely("big.exe", 1, 3071)], []],
    ["a 3 GB process under a CPU spike", "cpu_spike", [likely("big.exe", 1, 3072)], []],
    [
      "six busy processes under a CPU spike",
      "cpu_spike",
      Array.from({ length: 6 }, (_, i) => likely(`p${String(i)}`, 5, 10, i)),
      ["startup_burst"],
    ],
    [
      "five busy processes under a CPU spike",
      "cpu_spike",
      Array.from({ length: 6 }, (_, i) => likely(`p${String(i)}`, i === 0 ? 4.9 : 5, 10, i)),
      [],
    ],
    ["nothing known", "cpu_spike", [], []],
  ])("%s", (_, type, procs, expected) => {
    expect(deriveProcessEvents([event(type, T0)], procs).map((e) => e.type)).toEqual(expected);
  });

  it("derives a large process from a drop to healthy as minor, with the memory verdict", () => {
    const drop = event("health_drop", T0, { severity: "healthy" });
    const big = likely("Photoshop.exe", 3, 3100);
    const [derived] = deriveProcessEvents([drop], [likely("small.exe", 2, 100), big]);
    expect(derived).toMatchObject({
      type: "large_process",
      severity: "minor",
      title: "Photoshop.exe is using a large amount of memory.",
      likelyProcesses: [big],
      probableCause: "Photoshop.exe was the largest memory user during the event.",
      confidence: 68,
      recommendations: [
        "Close unused tabs or large apps.",
        "Open Processes to review top RAM users.",
      ],
    });
  });

  it("gives a startup burst the first eight processes and leaves the cause out when none holds", () => {
    const procs = Array.from({ length: 10 }, (_, i) => likely(`p${String(i)}`, 6, 10, i));
    const [burst] = deriveProcessEvents([event("cpu_spike", T0)], procs);
    expect(burst?.likelyProcesses).toEqual(procs.slice(0, 8));
    expect(burst && "probableCause" in burst).toBe(false);
  });
});

describe("attributeProcessCause", () => {
  const steam = likely("steam.exe", 2, 300);
  it.each<[string, LikelyProcess[], string, [string, number] | null]>([
    [
      "Steam under a disk spike",
      [steam],
      "disk_spike",
      ["Steam download or update activity likely saturated storage or network.", 82],
    ],
    [
      "Steam under a download",
      [steam],
      "large_download",
      ["Steam download or update activity likely saturated storage or network.", 82],
    ],
    ["Steam under a CPU spike", [steam], "cpu_spike", null],
    [
      "a Defender scan event without Defender",
      [],
      "defender_scan",
      ["Microsoft Defender activity likely contributed to the slowdown.", 78],
    ],
    [
      "an update event without its process",
      [],
      "windows_update_activity",
      ["Windows Update activity likely caused high CPU or disk activity.", 78],
    ],
    [
      "TrustedInstaller",
      [likely("TrustedInstaller.exe", 1, 1)],
      "cpu_spike",
      ["Windows Update activity likely caused high CPU or disk activity.", 78],
    ],
    [
      "a 2 GB browser",
      [likely("big.exe", 1, 2000), likely("Chrome.exe", 1, 2048)],
      "ram_pressure",
      ["Chrome.exe memory usage steadily increased or stayed high.", 76],
    ],
    ["a browser just under 2 GB", [likely("firefox.exe", 1, 2047)], "ram_pressure", null],
    [
      "a browser that is not the largest",
      [likely("brave.exe", 1, 2048), likely("game.exe", 1, 2049)],
      "ram_pressure",
      null,
    ],
    [
      "a process at 25% CPU",
      [likely("a.exe", 24.9, 1), likely("b.exe", 25, 1), likely("c.exe", 25, 1)],
      "cpu_spike",
      ["b.exe was the busiest CPU process during the event.", 70],
    ],
    [
      "a 3 GB process",
      [likely("vm.exe", 1, 3072)],
      "cpu_spike",
      ["vm.exe was the largest memory user during the event.", 68],
    ],
    ["nothing", [], "cpu_spike", null],
  ])("%s", (_, procs, type, verdict) => {
    const got = attributeProcessCause(procs, type);
    expect(got && [got.cause, got.confidence]).toEqual(verdict);
  });
});

describe("causeRecommendations", () => {
  it.each<[string, string, string]>([
    [
      "disk_spike",
      "Steam.exe was the busiest CPU process during the event.",
      "Pause Steam downloads or wait for updates to finish.",
    ],
    ["cpu_spike", "Microsoft DEFENDER activity", "Let the Defender scan finish if possible."],
    [
      "cpu_spike",
      "Windows Update activity likely caused high CPU or disk activity.",
      "Let Windows Update finish, then restart when convenient.",
    ],
    [
      "cpu_spike",
      "vm.exe was the largest memory user during the event.",
      "Close unused tabs or large apps.",
    ],
    [
      "cpu_spike",
      "a.exe was the busiest CPU process during the event.",
      "Open Processes and review the busiest CPU process.",
    ],
    [
      "disk_spike",
      "a.exe was the busiest CPU process during the event.",
      "Avoid launching heavy apps until storage activity settles.",
    ],
    [
      "large_download",
      "a.exe was the busiest CPU process during the event.",
      "Review the before/during/after timeline.",
    ],
  ])("for a %s caused by %j starts with %j", (type, cause, first) => {
    expect(causeRecommendations({ type }, cause)[0]).toBe(first);
  });
});
