import type { LikelyProcess, TimelineEvent } from "./timeline";

/** A probable cause with its confidence in percent. */
export interface CauseVerdict {
  cause: string;
  confidence: number;
}

/** Name parts of the processes that Windows Update runs. */
export const UPDATE_NAMES = [
  "tiworker",
  "trustedinstaller",
  "windowsupdate",
  "usoclient",
  "wuauclt",
];
const BROWSER_NAMES = ["chrome", "msedge", "firefox", "brave", "opera"];

/** Whether the process's name, in any case, contains one of `words`. */
export function nameHas(p: LikelyProcess, words: readonly string[]): boolean {
  const name = p.name.toLowerCase();
  return words.some((w) => name.includes(w));
}

// The first process with the highest value: ties go to the earlier one.
function top(
  processes: readonly LikelyProcess[],
  value: (p: LikelyProcess) => number,
): LikelyProcess | undefined {
  let best: LikelyProcess | undefined;
  for (const p of processes) if (!best || value(p) > value(best)) best = p;
  return best;
}

/** Who most likely caused an event of `type`, judged from its processes; none when unclear. */
export function attributeProcessCause(
  processes: readonly LikelyProcess[],
  type: string,
): CauseVerdict | null {
  if (
    (type === "disk_spike" || type === "large_download") &&
    processes.some((p) => nameHas(p, ["steam"]))
  ) {
    return {
      cause: "Steam download or update activity likely saturated storage or network.",
      confidence: 82,
    };
  }
  if (type === "defender_scan" || processes.some((p) => nameHas(p, ["msmpeng"]))) {
    return {
      cause: "Microsoft Defender activity likely contributed to the slowdown.",
      confidence: 78,
    };
  }
  if (type === "windows_update_activity" || processes.some((p) => nameHas(p, UPDATE_NAMES))) {
    return {
      cause: "Windows Update activity likely caused high CPU or disk activity.",
      confidence: 78,
    };
  }
  const memory = top(processes, (p) => p.ramMb);
  if (memory && nameHas(memory, BROWSER_NAMES) && memory.ramMb >= 2048) {
    return {
      cause: `${memory.name} memory usage steadily increased or stayed high.`,
      confidence: 76,
    };
  }
  const cpu = top(processes, (p) => p.cpu);
  if (cpu && cpu.cpu >= 25) {
    return { cause: `${cpu.name} was the busiest CPU process during the event.`, confidence: 70 };
  }
  if (memory && memory.ramMb >= 3072) {
    return {
      cause: `${memory.name} was the largest memory user during the event.`,
      confidence: 68,
    };
  }
  return null;
}

/** The two things to do about an event with the given probable cause. */
export function causeRecommendations(
  event: Pick<TimelineEvent, "type">,
  cause: string,
): [string, string] {
  const words = cause.toLowerCase();
  if (words.includes("steam")) {
    return [
      "Pause Steam downloads or wait for updates to finish.",
      "Re-run PC Checkup after disk/network activity settles.",
    ];
  }
  if (words.includes("defender")) {
    return [
      "Let the Defender scan finish if possible.",
      "Review the event again if scans happen during work or gaming.",
    ];
  }
  if (words.includes("windows update")) {
    return [
      "Let Windows Update finish, then restart when convenient.",
      "Check Windows Update status in System Health.",
    ];
  }
  if (words.includes("memory")) {
    return ["Close unused tabs or large apps.", "Open Processes to review top RAM users."];
  }
  if (event.type === "cpu_spike") {
    return [
      "Open Processes and review the busiest CPU process.",
      "Wait a minute to see whether the spike settles.",
    ];
  }
  if (event.type === "disk_spike") {
    return [
      "Avoid launching heavy apps until storage activity settles.",
      "Check Timeline for repeated disk spikes.",
    ];
  }
  return [
    "Review the before/during/after timeline.",
    "Run PC Checkup for a broader health report.",
  ];
}
