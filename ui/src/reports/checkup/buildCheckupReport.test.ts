import { describe, expect, it } from "vitest";
import type { DiagnosedIssue } from "../../client/types";
import {
  NOW,
  quietHardware,
  quietInput,
  quietTemp,
  typicalDesktopHardware,
  type TestCheckupInput,
} from "../../testing/checkupInput";
import { buildCheckupReport, checkupSummary } from "./buildCheckupReport";
import type { CategoryId, CheckupReport } from "./types";

const GIB = 1024 ** 3;

function build(change: (input: TestCheckupInput) => void = () => undefined): CheckupReport {
  const input = quietInput();
  change(input);
  return buildCheckupReport(input);
}

function category(report: CheckupReport, id: CategoryId) {
  const found = report.categories.find((c) => c.id === id);
  if (!found) throw new Error(`no category ${id}`);
  return found;
}

interface HardwareChange {
  diskStatus?: string;
  noFan?: boolean;
  temperatureC?: number;
  battery?: number;
  fewSensors?: boolean;
}

function issue(id: string, impactPoints: number, severity: DiagnosedIssue["severity"] = "minor") {
  return {
    id,
    title: `Issue ${id}`,
    severity,
    explanation: "",
    whyItMatters: `Why ${id}`,
    recommendedAction: `Fix ${id}`,
    estimatedImprovement: `Better ${id}`,
    confidenceScore: 80,
    impactPoints,
  };
}

describe("a quiet PC", () => {
  const report = build();

  it("passes every category and says so", () => {
    expect(report.categories.map((c) => c.id)).toEqual([
      "cpu",
      "memory",
      "disk",
      "startup",
      "processes",
      "uptime",
      "analysis",
      "timeline",
      "temporary_files",
      "windows_update",
      "security",
      "firewall",
      "hardware",
    ]);
    expect(report.categories.every((c) => c.status === "passed")).toBe(true);
    expect(report.passedChecks).toHaveLength(13);
    expect(report.criticalIssues).toEqual([]);
    expect(report.warnings).toEqual([]);
    expect(report.summary).toBe(
      "Checkup completed. Your PC looks healthy and has good performance headroom.",
    );
  });

  it("is identified and timed by its completion", () => {
    expect(report.id).toBe(`checkup-${NOW}`);
    expect(report.timestamp).toBe(NOW);
    expect(report.durationMs).toBe(6500);
    expect(build((i) => (i.startedAt = NOW + 10)).durationMs).toBe(0);
  });

  it("writes the category details with their number forms", () => {
    expect(category(report, "memory").details).toEqual([
      "3.9 GB of 15.6 GB is in use (25%).",
      "Largest memory process is Code.exe using 800 MB.",
    ]);
    expect(category(report, "hardware").details).toEqual([
      "Battery: 80% charging.",
      "CPU temperature: 50C.",
      "GPU adapters: Radeon RX 6600 (AMD).",
      "Disk health: ok.",
      "Fan speed: 1200 RPM.",
    ]);
    expect(category(report, "disk").details).toEqual([
      "C: has 300 GB free of 500 GB.",
      "Disk activity is 5% active with 2.0 MB/s throughput.",
    ]);
  });
});

describe("category edges", () => {
  it("scores a CPU at 91% with a 40% process as critical and recommends reviewing it", () => {
    const report = build((i) => {
      i.metrics.cpu = 91;
      i.processes.push({ name: "Game.exe", cpu: 40, ramMb: 500 });
    });
    const cpu = category(report, "cpu");
    expect([cpu.score, cpu.status, cpu.summary]).toEqual([
      46,
      "critical",
      "CPU health is likely affecting performance.",
    ]);
    expect(cpu.details[1]).toBe("Top CPU process is Game.exe at 40%.");
    expect(report.recommendations[0]).toMatchObject({
      id: "review-top-cpu-process",
      title: "Review Game.exe",
      estimatedImpactPoints: 20,
      action: { label: "Open Processes", page: "processes" },
    });
    expect(report.criticalIssues[0]).toEqual({
      id: "cpu-critical",
      categoryId: "cpu",
      severity: "critical",
      title: "CPU health",
      detail: "CPU health is likely affecting performance.",
    });
  });

  it("scores memory at exactly 92% as 55, a warning", () => {
    const report = build((i) => (i.metrics.ram = { usedMb: 14720, totalMb: 16000 }));
    const memory = category(report, "memory");
    expect([memory.score, memory.status, memory.summary]).toEqual([
      55,
      "warning",
      "Memory health needs attention.",
    ]);
    expect(report.warnings.map((w) => w.id)).toContain("memory-warning");
  });

  it("passes a score of 85 with the 75-89 sentence", () => {
    const report = build((i) => (i.analysis.healthScore = 85));
    const analysis = category(report, "analysis");
    expect([analysis.status, analysis.summary]).toEqual([
      "passed",
      "Performance Analysis is usable, with a little room to improve.",
    ]);
    expect(report.passedChecks).toContain("Performance Analysis");
  });

  it("takes no disks as plenty of room", () => {
    const report = build((i) => {
      i.systemInfo.disks = [];
      i.systemInfo.tempEstimate = null;
    });
    const disk = category(report, "disk");
    expect(disk.score).toBe(100);
    expect(disk.details[0]).toBe("No disk capacity data was available.");
    expect(report.estimates.diskSpaceRecoverableGb).toBe(0.5);
  });

  it.each([
    // free of total, activity, expected disk score
    [[{ name: "C:", freeGb: 4, totalGb: 100 }], 0, 58],
    [[{ name: "C:", freeGb: 11.9, totalGb: 100 }], 0, 76],
    [[{ name: "C:", freeGb: 12, totalGb: 100 }], 0, 90],
    [[{ name: "C:", freeGb: 20, totalGb: 100 }], 0, 100],
    [[{ name: "C:", freeGb: 50, totalGb: 100 }], 90, 82],
    [
      [
        { name: "C:", freeGb: 50, totalGb: 100 },
        { name: "D:", freeGb: 3, totalGb: 100 },
      ],
      0,
      58,
    ],
  ])("scores disks %j at %d%% active as %d", (disks, activePct, score) => {
    const report = build((i) => {
      i.systemInfo.disks = disks;
      i.metrics.disk.activePct = activePct;
    });
    expect(category(report, "disk").score).toBe(score);
    expect(report.recommendations.some((r) => r.id === "free-disk-space")).toBe(score < 85);
  });

  it("gives a typical desktop's hardware 80 and never a passed check", () => {
    const report = build((i) => (i.systemInfo.hardwareStatus = typicalDesktopHardware()));
    const hardware = category(report, "hardware");
    expect(hardware).toMatchObject({
      score: 80,
      status: "warning",
      summary: "Hardware Monitor is available, but several sensors are not exposed by this PC.",
      placeholder: true,
    });
    expect(hardware.details).toEqual([
      "Battery: Unavailable.",
      "CPU temperature: Unavailable.",
      "GPU adapters: Radeon RX 6600 (AMD).",
      "Disk health: ok.",
      "Fan speed: Unavailable.",
    ]);
    expect(report.warnings.map((w) => w.id)).toEqual(["hardware-warning"]);
    expect(report.passedChecks).not.toContain("Hardware Monitor");
  });

  it.each([
    [
      "failing disk",
      { diskStatus: "attention" },
      58,
      "Hardware Monitor found disk health that needs attention.",
    ],
    [
      "disk health unknown, one sensor missing",
      { diskStatus: "unknown", noFan: true },
      90,
      "Hardware Monitor looks strong.",
    ],
    ["hot CPU", { temperatureC: 92 }, 64, "Hardware Monitor needs attention."],
    [
      "warm CPU",
      { temperatureC: 80 },
      82,
      "Hardware Monitor is usable, with a little room to improve.",
    ],
    [
      "low battery on battery power",
      { battery: 15 },
      86,
      "Hardware Monitor is usable, with a little room to improve.",
    ],
    // Few sensors and a real problem: the problem counts, not the 80 of a quiet desktop.
    [
      "few sensors and a failing disk",
      { diskStatus: "attention", fewSensors: true },
      52,
      "Hardware Monitor found disk health that needs attention.",
    ],
  ] as [string, HardwareChange, number, string][])(
    "scores hardware with %s",
    (_, change, score, summary) => {
      const report = build((i) => {
        const hw = change.fewSensors ? typicalDesktopHardware() : quietHardware();
        if (change.diskStatus) hw.diskSmart.status = change.diskStatus;
        if (change.noFan) hw.fan = { status: "unknown", rpm: null, detail: "" };
        if (change.temperatureC) hw.cpuTemperature.temperatureC = change.temperatureC;
        if (change.battery) {
          hw.battery.percentage = change.battery;
          hw.battery.acPowerState = "offline";
        }
        i.systemInfo.hardwareStatus = hw;
      });
      expect([category(report, "hardware").score, category(report, "hardware").summary]).toEqual([
        score,
        summary,
      ]);
      const ids = report.recommendations.map((r) => r.id);
      expect(ids.includes("review-disk-health")).toBe(change.diskStatus === "attention");
      expect(ids.includes("connect-ac-power")).toBe(change.battery !== undefined);
    },
  );

  it("marks a partial temp estimate without warning about it or passing it", () => {
    const report = build((i) => {
      i.systemInfo.tempEstimate = {
        status: "partial",
        bytes: GIB,
        locationsScanned: 3,
        inaccessibleEntries: 7,
        detail: "Some folders were locked.",
      };
    });
    const temp = category(report, "temporary_files");
    expect(temp).toMatchObject({
      score: 100,
      status: "passed",
      summary: "Temporary/cache estimate is partial because some locations were inaccessible.",
      placeholder: true,
    });
    expect(temp.details).toEqual([
      "1.0 GB estimated in temporary/cache locations.",
      "3 location(s) scanned.",
      "7 inaccessible item(s) skipped.",
      "Estimate only. Orvane did not delete or change files.",
    ]);
    expect(report.warnings).toEqual([]);
    expect(report.passedChecks).not.toContain("Temporary files");
  });

  it.each([
    [
      "an unknown temp estimate",
      (i: TestCheckupInput) => {
        i.systemInfo.tempEstimate = {
          status: "unknown",
          bytes: 0,
          locationsScanned: 0,
          inaccessibleEntries: 0,
          detail: "",
        };
      },
      "temporary_files",
      "Temporary/cache estimate is unavailable.",
      ["Windows temp/cache locations could not be scanned.", "No files were deleted or changed."],
    ],
    [
      "no update status",
      (i: TestCheckupInput) => {
        i.systemInfo.windowsUpdateStatus = undefined;
      },
      "windows_update",
      "Windows Update status is unavailable.",
      ["Orvane could not read Windows Update status."],
    ],
    [
      "an unknown Defender state with its reason",
      (i: TestCheckupInput) => {
        i.systemInfo.securityStatus = {
          status: "unknown",
          antivirus: "",
          realTimeProtection: null,
          detail: "Registry not readable.",
        };
      },
      "security",
      "Windows Security status is unavailable.",
      ["Registry not readable."],
    ],
    [
      "no firewall status",
      (i: TestCheckupInput) => {
        i.systemInfo.firewallStatus = null;
      },
      "firewall",
      "Windows Firewall status is unavailable.",
      ["Orvane could not read firewall profile status."],
    ],
    [
      "no hardware status",
      (i: TestCheckupInput) => {
        i.systemInfo.hardwareStatus = null;
      },
      "hardware",
      "Hardware Monitor signals are unavailable.",
      ["Orvane could not read hardware monitor data in this runtime."],
    ],
  ] as const)("scores %s as an unavailable 80", (_, change, id, summary, details) => {
    const report = build(change);
    expect(category(report, id)).toEqual({
      id,
      label: category(report, id).label,
      score: 80,
      status: "warning",
      summary,
      details,
      placeholder: true,
    });
    expect(report.warnings.map((w) => w.categoryId)).toEqual([id]);
    expect(report.passedChecks).toHaveLength(12);
  });

  it.each([
    ["attention", false, 45, "critical"],
    ["ok", true, 95, "passed"],
  ])("scores security %s (real-time %s) as %s", (status, realTime, score, verdict) => {
    const report = build((i) => {
      i.systemInfo.securityStatus = {
        status,
        antivirus: "Microsoft Defender",
        realTimeProtection: realTime,
        detail: "Read from Windows Security.",
      };
    });
    expect(category(report, "security")).toMatchObject({ score, status: verdict });
    expect(category(report, "security").details[1]).toBe(
      `Real-time protection: ${realTime ? "on" : "off"}.`,
    );
    expect(report.criticalIssues.some((f) => f.id === "security-critical")).toBe(score === 45);
  });

  it.each([
    ["attention", [false, false, true], 42, ["off", "off", "on"]],
    ["attention", [false, null, true], 68, ["off", "unknown", "on"]],
  ] as const)("scores firewall %s with profiles %j as %d", (status, profiles, score, words) => {
    const report = build((i) => {
      i.systemInfo.firewallStatus = {
        status,
        domainEnabled: profiles[0],
        privateEnabled: profiles[1],
        publicEnabled: profiles[2],
        detail: "Profiles read.",
      };
    });
    const firewall = category(report, "firewall");
    expect(firewall.score).toBe(score);
    expect(firewall.details.slice(0, 3)).toEqual([
      `Domain firewall: ${words[0]}.`,
      `Private firewall: ${words[1]}.`,
      `Public firewall: ${words[2]}.`,
    ]);
  });

  it.each([
    [{ status: "attention", pendingReboot: true }, 62],
    [{ status: "attention", pendingReboot: null }, 70],
  ])("scores Windows Update %j as %d", (state, score) => {
    const report = build((i) => {
      i.systemInfo.windowsUpdateStatus = { ...state, serviceEnabled: null, detail: "Read." };
    });
    expect(category(report, "windows_update").score).toBe(score);
  });

  it("scores five high-impact startup apps as 40 and recommends trimming them", () => {
    const report = build((i) => {
      i.startupApps = [
        ...Array.from({ length: 5 }, () => ({ enabled: true, impact: "high" })),
        { enabled: false, impact: "high" },
        { enabled: true, impact: "low" },
      ];
    });
    expect(category(report, "startup")).toMatchObject({ score: 40, status: "critical" });
    expect(category(report, "startup").details[0]).toBe(
      "5 high-impact and 0 medium-impact startup apps are enabled.",
    );
    expect(report.recommendations[0]).toMatchObject({
      id: "trim-startup-apps",
      estimatedImpactPoints: 40,
      estimatedBenefit: "40 seconds faster boot estimate",
    });
    expect(report.estimates.fasterBootSeconds).toBe(40);
  });

  it.each([
    [6.9, 100, "Uptime is within a normal range."],
    [7, 92, "Long uptime can leave updates, drivers, and memory leaks waiting for a restart."],
    [14, 84, "Long uptime can leave updates, drivers, and memory leaks waiting for a restart."],
    [21, 76, "Long uptime can leave updates, drivers, and memory leaks waiting for a restart."],
  ])("scores %d days of uptime as %d", (days, score, second) => {
    const report = build((i) => (i.systemInfo.uptimeSeconds = days * 86_400));
    expect(category(report, "uptime").score).toBe(score);
    expect(category(report, "uptime").details).toEqual([
      `Windows has been running for ${days.toFixed(1)} days.`,
      second,
    ]);
    const restart = report.recommendations.find((r) => r.id === "restart-windows");
    expect(restart?.estimatedImpactPoints).toBe(days >= 14 ? 10 : days >= 7 ? 5 : undefined);
  });

  it("counts only the last hour's events and the troubled insights in the timeline", () => {
    const report = build((i) => {
      i.timelineSnapshots = Array.from({ length: 3 }, (_, k) => ({
        timestamp: NOW - k * 1000,
        cpu: 10,
        ramPct: 25,
        ramUsedMb: 4000,
        diskThroughputMbps: 0,
        networkThroughputMbps: 0,
        healthScore: 95,
        severity: "healthy" as const,
      }));
      i.timelineEvents = [
        { timestamp: NOW - 3_600_001, severity: "severe" },
        { timestamp: NOW - 3_600_000, severity: "severe" },
        { timestamp: NOW - 60_000, severity: "moderate" },
        { timestamp: NOW - 1000, severity: "minor" },
      ];
      i.timelineInsights = [
        { severity: "moderate", summary: "CPU spikes repeat every ten minutes." },
        { severity: "healthy", summary: "Memory is stable." },
      ];
    });
    const timeline = category(report, "timeline");
    expect(timeline.score).toBe(100 - 18 - 10 - 6);
    expect(timeline.details).toEqual([
      "3 timeline sample(s) are available.",
      "3 event(s) were recorded in the last hour.",
      "CPU spikes repeat every ten minutes.",
    ]);
    expect(report.recommendations.find((r) => r.id === "review-timeline-trends")).toMatchObject({
      estimatedImpactPoints: 18,
    });
  });
});

describe("recommendations", () => {
  it("falls back to the lone keep-monitoring when nothing else applies", () => {
    const report = build((i) => {
      i.startupApps = [{ enabled: true, impact: "low" }];
      i.timelineInsights = [{ severity: "healthy", summary: "All quiet." }];
    });
    expect(report.recommendations).toEqual([
      {
        id: "keep-monitoring",
        title: "Keep Orvane running while you use the PC",
        whyItMatters: "Timeline samples make it easier to explain slowdowns after they happen.",
        estimatedBenefit: "Better evidence for future checkups",
        difficulty: "Easy",
        estimatedImpactPoints: 1,
        action: { label: "Open Timeline", page: "timeline" },
      },
    ]);
  });

  it("takes only the first three analysis issues, once each", () => {
    const report = build((i) => {
      i.analysis.issues = [
        issue("high_cpu", 10, "severe"),
        issue("high_cpu", 9),
        issue("low_disk_C:", 8),
        issue("many_startup", 7),
      ];
    });
    expect(report.recommendations.map((r) => [r.id, r.difficulty])).toEqual([
      ["analysis-high_cpu", "Moderate"],
      ["analysis-low_disk_C:", "Easy"],
    ]);
    expect(report.recommendations[0]).toMatchObject({
      title: "Fix high_cpu",
      whyItMatters: "Why high_cpu",
      estimatedBenefit: "Better high_cpu",
      action: { label: "Open Analysis", page: "analysis" },
    });
  });

  it("orders by points, keeps the candidates' order on ties, and keeps eight", () => {
    const report = build((i) => {
      i.metrics.cpu = 80; // top process 5%: 3 points
      i.metrics.ram.usedMb = 13600; // 85%: 15 points
      i.systemInfo.disks = [{ name: "C:", freeGb: 8, totalGb: 100 }]; // 12 points
      i.systemInfo.uptimeSeconds = 15 * 86_400; // 10 points
      i.startupApps = [{ enabled: true, impact: "medium" }]; // 4 points
      i.systemInfo.tempEstimate = quietTemp(6 * GIB); // 12 points
      i.analysis.issues = [issue("a", 12), issue("b", 30), issue("c", 1)];
    });
    expect(report.recommendations.map((r) => [r.id, r.estimatedImpactPoints])).toEqual([
      ["analysis-b", 30],
      ["reduce-memory-pressure", 15],
      ["free-disk-space", 12],
      ["review-temp-cache", 12],
      ["analysis-a", 12],
      ["restart-windows", 10],
      ["trim-startup-apps", 4],
      ["review-top-cpu-process", 3],
    ]);
    expect(report.recommendations.find((r) => r.id === "review-temp-cache")?.estimatedBenefit).toBe(
      "6.0 GB estimated recoverable",
    );
  });
});

describe("estimates", () => {
  it("frees a third of the largest user apps' memory, capped at a quarter of what is used", () => {
    const processes = [
      { name: "System", cpu: 0, ramMb: 9000 },
      { name: "Memory Compression", cpu: 0, ramMb: 8000 },
      { name: "chrome.exe", cpu: 12, ramMb: 1000 },
      { name: "Teams.exe", cpu: 3, ramMb: 600 },
      { name: "Code.exe", cpu: 2, ramMb: 400 },
      { name: "Spotify.exe", cpu: 0.5, ramMb: 200 },
    ];
    const light = build((i) => (i.processes = processes));
    expect(light.estimates.memoryRecoveredMb).toBe(560); // 0.35 × (1000 + 600)
    // (12 − 2 + 3 − 2) ÷ 3, noise and idle apps left out
    expect(light.estimates.backgroundLoadReductionPct).toBe(4);
    const heavy = build((i) => {
      i.processes = processes;
      i.metrics.ram.usedMb = 12800;
    });
    expect(heavy.estimates.memoryRecoveredMb).toBe(770); // 0.35 × (1000 + 600 + 400 + 200)
    const capped = build((i) => {
      i.processes = [{ name: "chrome.exe", cpu: 1, ramMb: 20000 }];
      i.metrics.ram.usedMb = 2000;
    });
    expect(capped.estimates.memoryRecoveredMb).toBe(500);
  });

  it.each([
    // disks, temp GB, expected GB
    [[{ name: "C:", freeGb: 300, totalGb: 500 }], 0, 4],
    [[{ name: "C:", freeGb: 10, totalGb: 200 }], 0, 2],
    [
      [
        { name: "C:", freeGb: 100, totalGb: 2000 },
        { name: "D:", freeGb: 10, totalGb: 1000 },
      ],
      0,
      12,
    ],
    [[{ name: "C:", freeGb: 300, totalGb: 500 }], 7.25, 7.3],
  ])("estimates recoverable disk space for %j with %d GB of temp files", (disks, temp, gb) => {
    const report = build((i) => {
      i.systemInfo.disks = disks;
      i.systemInfo.tempEstimate = quietTemp(temp * GIB);
    });
    expect(report.estimates.diskSpaceRecoverableGb).toBe(gb);
  });

  it("caps the background reduction at 35%", () => {
    const report = build((i) => {
      i.startupApps = Array.from({ length: 9 }, () => ({ enabled: true, impact: "high" }));
    });
    expect(report.estimates.backgroundLoadReductionPct).toBe(35);
  });
});

describe("overall score and summary", () => {
  it("weighs the categories, an unavailable one counting as 80", () => {
    const report = build((i) => {
      i.analysis.healthScore = 40;
      i.systemInfo.securityStatus = null;
    });
    // (1.2·100 + 1.2·100 + 100 + 0.9·100 + 100 + 0.7·100 + 1.4·40 + 0.9·100 + 0.45·100
    //  + 0.45·92 + 0.45·80 + 0.45·96 + 0.55·100) ÷ 10.65 = 90.76
    expect(report.overallHealthScore).toBe(91);
    expect(report.summary).toBe(
      "Checkup completed with 1 critical issue(s) and 1 warning(s). Address the top recommendation first.",
    );
  });

  it.each([
    [
      1,
      2,
      95,
      "Checkup completed with 1 critical issue(s) and 2 warning(s). Address the top recommendation first.",
    ],
    [
      0,
      3,
      95,
      "Checkup completed with 3 warning(s). Your PC is usable, but there are clear tune-up opportunities.",
    ],
    [0, 0, 90, "Checkup completed. Your PC looks healthy and has good performance headroom."],
    [0, 0, 89, "Checkup completed. No critical problems were found."],
  ])("sums up %d critical, %d warnings at %d", (c, w, overall, sentence) => {
    expect(checkupSummary(c, w, overall)).toBe(sentence);
  });
});
