// Demo data for the browser preview, and for a read the shell could not answer. Every record
// has exactly the shape the backend sends; only its texts say "mock".

import { fixed } from "../format/number";
import { createWalk, drawWalk, jitter, type Random, type RandomWalk } from "./randomWalk";
import type {
  AnalysisResult,
  DiagnosedIssue,
  HardwareStatus,
  LiveMetrics,
  LiveStatus,
  ProcessEntry,
  StartupApp,
  SystemInfo,
} from "./types";

export const DEMO_TOTAL_RAM_MB = 16384;
export const DEMO_GPU_NAME = "NVIDIA GeForce RTX 4060";
/** The demo PC booted 1 day, 2 h and 47 min before the page loaded. */
export const DEMO_UPTIME_AT_LOAD_S = 96_420;

export const DEMO_WALKS = {
  cpu: { start: 26, min: 3, max: 97, step: 5 },
  ramUsedMb: { start: 9800, min: 4200, max: 15600, step: 220 },
  diskActivePct: { start: 12, min: 0, max: 100, step: 8 },
  diskReadMbps: { start: 4, min: 0, max: 220, step: 6 },
  diskWriteMbps: { start: 2, min: 0, max: 120, step: 4 },
  netDownMbps: { start: 6, min: 0, max: 95, step: 4 },
  netUpMbps: { start: 1, min: 0, max: 20, step: 1.2 },
  gpuPct: { start: 14, min: 0, max: 99, step: 6 },
} as const;

type WalkName = keyof typeof DEMO_WALKS;

const DEMO_PROCESSES: readonly ProcessEntry[] = [
  row(4212, "chrome.exe", 12, 1240, 0.4, 2.1),
  row(8844, "Code.exe", 6, 890, 0.8, 0.1),
  row(9120, "Teams.exe", 5, 780, 0.1, 0.6),
  row(7430, "node.exe", 8, 340, 1.2, 0.2),
  row(964, "Discord.exe", 3, 420, 0.1, 0.4),
  row(1180, "Spotify.exe", 2, 310, 0.2, 0.8),
  row(6001, "MsMpEng.exe", 4, 230, 2.4, 0),
  row(5120, "steam.exe", 1, 260, 0.1, 0.3),
  row(2088, "explorer.exe", 1.5, 210, 0.1, 0),
  row(2214, "WindowsTerminal.exe", 0.8, 150, 0, 0),
  row(776, "dwm.exe", 2, 120, 0, 0),
  row(5566, "SearchIndexer.exe", 0.6, 110, 1.8, 0),
  row(3344, "OneDrive.exe", 0.3, 95, 0.3, 0.2),
  row(1522, "svchost.exe", 0.5, 85, 0.1, 0.1),
  row(8080, "Photos.exe", 0, 180, 0, 0, "not responding"),
  row(4, "System", 1, 20, 0.5, 0),
];

function row(
  pid: number,
  name: string,
  cpu: number,
  ramMb: number,
  diskMbps: number,
  netMbps: number,
  status = "running",
): ProcessEntry {
  return { pid, name, cpu, ramMb, diskMbps, netMbps, status };
}

const DEMO_STARTUP_APPS: readonly StartupApp[] = [
  {
    id: "steam",
    name: "Steam",
    publisher: "Valve Corporation",
    impact: "high",
    enabled: true,
    explanation:
      "Game launcher. It checks for game updates every time Windows starts, which slows down boot. Safe to disable — your games still work, Steam just won't open automatically.",
  },
  {
    id: "teams",
    name: "Microsoft Teams",
    publisher: "Microsoft Corporation",
    impact: "high",
    enabled: true,
    explanation:
      "Work chat app. It loads a lot in the background at startup. Safe to disable if you don't need Teams the moment you log in — you can still open it normally.",
  },
  {
    id: "discord",
    name: "Discord",
    publisher: "Discord Inc.",
    impact: "high",
    enabled: false,
    explanation:
      "Chat app for communities and gaming. Starting with Windows keeps you online immediately but slows down boot. Safe to disable.",
  },
  {
    id: "spotify",
    name: "Spotify",
    publisher: "Spotify AB",
    impact: "medium",
    enabled: true,
    explanation:
      "Music player. Starting with Windows means it opens faster later, but it adds a few seconds to boot. Safe to disable — Spotify works normally when you open it yourself.",
  },
  {
    id: "onedrive",
    name: "Microsoft OneDrive",
    publisher: "Microsoft Corporation",
    impact: "medium",
    enabled: true,
    explanation:
      "Keeps your Documents and Pictures synced to the cloud. Only disable this if you don't use OneDrive — otherwise your files stop syncing until you open it manually.",
  },
  {
    id: "adobe-updater",
    name: "Adobe Updater",
    publisher: "Adobe Inc.",
    impact: "medium",
    enabled: true,
    explanation:
      "Checks for Adobe app updates in the background. Safe to disable — you can update Adobe apps manually from inside the apps.",
  },
  {
    id: "nvidia-container",
    name: "NVIDIA Container",
    publisher: "NVIDIA Corporation",
    impact: "low",
    enabled: true,
    explanation:
      "Supports your NVIDIA graphics card features like GeForce Experience overlays. Low impact — best left enabled if you play games.",
  },
  {
    id: "security-tray",
    name: "Windows Security notification icon",
    publisher: "Microsoft Corporation",
    impact: "low",
    enabled: true,
    explanation:
      "Shows the shield icon in your taskbar and security alerts. Part of Windows protection — best left enabled.",
  },
];

export function demoHardwareStatus(): HardwareStatus {
  return {
    battery: {
      status: "unavailable",
      percentage: null,
      chargingState: "unavailable",
      acPowerState: "online",
      estimatedRemainingSeconds: null,
      detail: "Mock desktop profile: Windows reports no system battery.",
    },
    cpuTemperature: {
      status: "unavailable",
      temperatureC: null,
      detail:
        "CPU temperature is unavailable in the browser mock because no Windows sensor API exists there.",
    },
    gpus: [{ name: DEMO_GPU_NAME, vendor: "NVIDIA", usagePct: null }],
    diskSmart: {
      status: "ok",
      disks: [
        { name: "Samsung SSD 990 EVO 1TB", status: "ok", detail: "CIM reports disk status: OK." },
      ],
      detail: "Mock disk health status from Windows CIM Win32_DiskDrive.",
    },
    fan: {
      status: "unavailable",
      rpm: null,
      detail: "Fan speed is unavailable in this mock profile.",
    },
  };
}

export function demoStartupApps(): StartupApp[] {
  return DEMO_STARTUP_APPS.map((app) => ({ ...app }));
}

/** Live state from the CPU and the memory share: the worse of the two decides. */
export function demoStatus(cpu: number, ramPct: number): LiveStatus {
  if (cpu > 88 || ramPct > 92) return "slowdown";
  if (cpu > 65 || ramPct > 78) return "pressure";
  return "healthy";
}

export function demoSystemInfo(bootTimeMs: number, nowMs: number): SystemInfo {
  const hardwareStatus = demoHardwareStatus();
  const { battery } = hardwareStatus;
  return {
    uptimeSeconds: Math.floor((nowMs - bootTimeMs) / 1000),
    windowsVersion: "Windows 11 Pro 24H2 (Build 26100)",
    disks: [
      { name: "C: (System)", freeGb: 187, totalGb: 512 },
      { name: "D: (Data)", freeGb: 64, totalGb: 1024 },
    ],
    battery:
      battery.status === "available" && battery.percentage !== null
        ? { percent: battery.percentage, charging: battery.chargingState === "charging" }
        : null,
    temperatureC: hardwareStatus.cpuTemperature.temperatureC,
    warnings: [
      {
        severity: "warning",
        title: "Startup is slower than it could be",
        detail:
          "6 apps launch when Windows starts. Disabling Steam and Microsoft Teams could make your PC ready to use noticeably faster.",
      },
      {
        severity: "warning",
        title: "D: drive is getting full",
        detail:
          "Your D: drive has 64 GB free out of 1 TB (about 6%). Windows and apps slow down when a drive is nearly full — consider removing files you no longer need.",
      },
      {
        severity: "info",
        title: "One app is not responding",
        detail:
          "Photos is currently not responding. If it stays stuck, you can end it from the Processes page without harming your PC.",
      },
    ],
    tempEstimate: {
      status: "available",
      bytes: 7.4 * 1024 ** 3,
      locationsScanned: 3,
      inaccessibleEntries: 2,
      detail: "Mock estimate from common Windows temp and cache folders.",
    },
    securityStatus: {
      status: "ok",
      antivirus: "Microsoft Defender",
      realTimeProtection: true,
      detail: "Microsoft Defender appears enabled in this mock session.",
    },
    firewallStatus: {
      status: "ok",
      domainEnabled: true,
      privateEnabled: true,
      publicEnabled: true,
      detail: "All firewall profiles appear enabled in this mock session.",
    },
    windowsUpdateStatus: {
      status: "attention",
      pendingReboot: true,
      serviceEnabled: true,
      detail: "A restart is pending to finish updates in this mock session.",
    },
    hardwareStatus,
  };
}

/** The demo diagnosis over one set of demo readings. */
export function demoDiagnose(
  metrics: LiveMetrics,
  processes: readonly ProcessEntry[],
  startupApps: readonly StartupApp[],
  systemInfo: SystemInfo,
): AnalysisResult {
  const ramPct = (metrics.ram.usedMb / metrics.ram.totalMb) * 100;
  const issues: DiagnosedIssue[] = [];

  const chrome = processes.find((p) => p.name === "chrome.exe");
  if (ramPct > 70 && chrome) {
    issues.push({
      id: "browser_memory",
      title: `Chrome is using ${fixed(chrome.ramMb / 1024, 1)} GB of RAM.`,
      severity: "minor",
      explanation: "Chrome is one of the larger memory users in this mock session.",
      whyItMatters:
        "Browser tabs and extensions can quietly consume memory and reduce headroom for other apps.",
      recommendedAction: "Close Chrome tabs you are not using.",
      estimatedImprovement: "Often frees memory immediately",
      confidenceScore: 86,
      impactPoints: 7,
    });
  }

  const heavy = startupApps.filter((app) => app.enabled && app.impact === "high");
  const firstHeavy = heavy[0];
  if (firstHeavy) {
    issues.push({
      id: "too_many_startup_apps",
      title: `${heavy.length} high-impact startup apps are enabled.`,
      severity: "minor",
      explanation: "High-impact startup apps run automatically when Windows starts.",
      whyItMatters: "They can make the first few minutes after sign-in feel slower.",
      recommendedAction: `Disable ${firstHeavy.name} from Startup if you do not need it immediately.`,
      estimatedImprovement: "Faster sign-in",
      confidenceScore: 82,
      impactPoints: 6,
    });
  }

  const lowDisk = systemInfo.disks.find((d) => d.freeGb / d.totalGb < 0.12);
  if (lowDisk) {
    issues.push({
      id: "low_disk",
      title: `${lowDisk.name} is getting low on free space.`,
      severity: "moderate",
      explanation: `${fixed(lowDisk.freeGb, 0)} GB is free out of ${fixed(lowDisk.totalGb, 0)} GB.`,
      whyItMatters:
        "Windows needs free space for updates, caches, temporary files, and virtual memory.",
      recommendedAction: `Free space on ${lowDisk.name}.`,
      estimatedImprovement: "Moderate stability improvement",
      confidenceScore: 90,
      impactPoints: 9,
    });
  }

  const points = issues.reduce((sum, issue) => sum + issue.impactPoints, 0);
  const healthScore = Math.max(15, 100 - points);
  return {
    healthScore,
    severity:
      healthScore >= 90
        ? "healthy"
        : healthScore >= 75
          ? "minor"
          : healthScore >= 55
            ? "moderate"
            : "severe",
    summary:
      issues[0]?.title ??
      "Your PC looks healthy. No specific slowdown pattern stands out right now.",
    issues,
    recommendations: issues.slice(0, 6).map((issue, index) => ({
      issueId: issue.id,
      title: issue.title,
      action: issue.recommendedAction,
      reason: issue.explanation,
      priority: index + 1,
      estimatedImprovement: issue.estimatedImprovement,
    })),
    estimatedPerformanceImpact:
      points > 18
        ? "Noticeable improvement expected if the top issues are addressed."
        : points > 0
          ? "Small improvement expected if you address the top recommendation."
          : "Little to no slowdown detected.",
    confidenceScore: issues.length > 0 ? 84 : 78,
    analysisDurationMs: 1.5,
  };
}

export interface Demo {
  metrics: () => LiveMetrics;
  processes: () => ProcessEntry[];
  startupApps: () => StartupApp[];
  hardwareStatus: () => HardwareStatus;
  systemInfo: () => SystemInfo;
  analysis: () => AnalysisResult;
}

/**
 * The demo PC: eight random walks that the metrics and the analysis share, and a boot time
 * fixed when the demo is made.
 */
export function createDemo(random: Random, loadedAtMs: number, clock: () => number): Demo {
  const walks = Object.fromEntries(
    Object.entries(DEMO_WALKS).map(([name, bounds]) => [name, createWalk(bounds)]),
  ) as Record<WalkName, RandomWalk>;
  const draw = (name: WalkName) => drawWalk(walks[name], random);
  const bootTimeMs = loadedAtMs - DEMO_UPTIME_AT_LOAD_S * 1000;

  const metrics = (): LiveMetrics => {
    const cpu = draw("cpu");
    const usedMb = draw("ramUsedMb");
    const activePct = draw("diskActivePct");
    const readMbps = draw("diskReadMbps");
    const writeMbps = draw("diskWriteMbps");
    const downMbps = draw("netDownMbps");
    const upMbps = draw("netUpMbps");
    const usagePct = draw("gpuPct");
    return {
      cpu,
      ram: { usedMb, totalMb: DEMO_TOTAL_RAM_MB },
      disk: { readMbps, writeMbps, activePct },
      network: { downMbps, upMbps },
      gpu: { name: DEMO_GPU_NAME, usagePct },
      status: demoStatus(cpu, (usedMb / DEMO_TOTAL_RAM_MB) * 100),
    };
  };

  const processes = (): ProcessEntry[] =>
    DEMO_PROCESSES.map((p) => ({
      ...p,
      cpu: p.status === "running" ? Math.min(100, jitter(p.cpu, 0.35, random)) : 0,
      ramMb: jitter(p.ramMb, 0.08, random),
      diskMbps: jitter(p.diskMbps, 0.35, random),
      netMbps: jitter(p.netMbps, 0.35, random),
    }));

  const systemInfo = () => demoSystemInfo(bootTimeMs, clock());

  return {
    metrics,
    processes,
    startupApps: demoStartupApps,
    hardwareStatus: demoHardwareStatus,
    systemInfo,
    analysis: () => demoDiagnose(metrics(), processes(), demoStartupApps(), systemInfo()),
  };
}
