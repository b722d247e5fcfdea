// Problem replay: one recorded event with the snapshots around it, a probable cause drawn only
// from what was recorded, and the reports it can be written out as.

import { fixed } from "../format/number";
import { attributeProcessCause, causeRecommendations, type CauseVerdict } from "../recorder/cause";
import { eventLabel, type TimelineEvent, type TimelineSnapshot } from "../recorder/timeline";
import { dateTimeText } from "../format/date";
import { utcDate } from "./download";

const AROUND_MS = 300_000;
const DURING_MS = 60_000;

export interface ReplayWindow {
  readonly before: readonly TimelineSnapshot[];
  readonly during: readonly TimelineSnapshot[];
  readonly after: readonly TimelineSnapshot[];
}

export interface ProblemReplay {
  readonly event: TimelineEvent;
  readonly window: ReplayWindow;
  readonly probableCause: string;
  readonly confidence: number;
  readonly recommendations: readonly string[];
}

const SEARCH_WORDS: Record<string, string> = {
  cpu_spike: "CPU spike CPU spikes processor",
  ram_pressure: "RAM memory memory pressure",
  health_drop: "health slowdown score drop",
  disk_spike: "disk storage disk spike",
  large_download: "network download large download",
  defender_scan: "Defender Microsoft Defender antivirus scan",
  windows_update_activity: "Windows Update update activity",
  startup_burst: "startup launch burst",
  large_process: "large process memory",
  gpu_spike: "GPU graphics spike",
};

// Extra words for well-known process names, checked in this order.
const PROCESS_WORDS: readonly { parts: readonly string[]; words: readonly string[] }[] = [
  { parts: ["msmpeng"], words: ["Microsoft Defender", "Defender", "antivirus"] },
  {
    parts: ["tiworker", "trustedinstaller", "windowsupdate", "usoclient", "wuauclt"],
    words: ["Windows Update", "update"],
  },
  { parts: ["chrome"], words: ["Chrome", "browser", "memory"] },
  { parts: ["steam"], words: ["Steam", "download", "disk"] },
];

/** The snapshots of the five minutes before and after a time, and of the minute around it. */
export function replayWindow(at: number, snapshots: readonly TimelineSnapshot[]): ReplayWindow {
  return {
    before: snapshots.filter((s) => s.timestamp >= at - AROUND_MS && s.timestamp < at),
    during: snapshots.filter((s) => Math.abs(s.timestamp - at) <= DURING_MS),
    after: snapshots.filter((s) => s.timestamp > at && s.timestamp <= at + AROUND_MS),
  };
}

/** The cause the recorded samples and the event's type support when no process explains it. */
export function fallbackCause(event: TimelineEvent, window: ReplayWindow): CauseVerdict {
  const firstDuring = window.during[0];
  const lastBefore = window.before.at(-1);
  if (firstDuring && lastBefore && firstDuring.ramPct - lastBefore.ramPct >= 8) {
    return { cause: "Memory usage rose quickly before the slowdown.", confidence: 72 };
  }
  switch (event.type) {
    case "disk_spike":
      return {
        cause: "Storage activity spiked, but no single process snapshot explains it yet.",
        confidence: 58,
      };
    case "large_download":
      return {
        cause: "Network traffic increased sharply, consistent with a download or cloud sync.",
        confidence: 64,
      };
    case "health_drop":
      return {
        cause:
          "The health score dropped sharply, but available samples do not identify one supported cause.",
        confidence: 52,
      };
    default:
      return {
        cause:
          "Orvane recorded the event, but the collected data does not support a specific cause.",
        confidence: 45,
      };
  }
}

// An empty list of its own counts as none: the replay always has something to suggest.
function ownRecommendations(event: TimelineEvent): readonly string[] | undefined {
  return event.recommendations?.length ? event.recommendations : undefined;
}

/** The replay of one event over the whole store. */
export function buildReplay(
  event: TimelineEvent,
  snapshots: readonly TimelineSnapshot[],
): ProblemReplay {
  const window = replayWindow(event.timestamp, snapshots);
  const verdict =
    attributeProcessCause(event.likelyProcesses, event.type) ?? fallbackCause(event, window);
  return {
    event,
    window,
    probableCause: event.probableCause ?? verdict.cause,
    confidence: event.confidence ?? verdict.confidence,
    recommendations: ownRecommendations(event) ?? causeRecommendations(event, verdict.cause),
  };
}

/** Every event can be replayed except an idle stretch, which has nothing to explain. */
export function isReplayable(event: TimelineEvent): boolean {
  return event.type !== "long_idle";
}

/** Everything a search can match in an event, lower-cased. */
export function eventKeywords(event: TimelineEvent): string {
  const pieces = [
    event.type,
    SEARCH_WORDS[event.type] ?? "",
    event.title,
    event.explanation,
    event.whyItMatters,
    event.probableCause ?? "",
    ...(ownRecommendations(event) ?? []),
  ];
  for (const process of event.likelyProcesses) {
    pieces.push(process.name);
    const name = process.name.toLowerCase();
    for (const { parts, words } of PROCESS_WORDS) {
      if (parts.some((part) => name.includes(part))) pieces.push(...words);
    }
  }
  return pieces.join(" ").toLowerCase();
}

/** The replayable events matching the query, newest first. */
export function searchEvents(events: readonly TimelineEvent[], query: string): TimelineEvent[] {
  const q = query.trim().toLowerCase();
  return events
    .filter((e) => isReplayable(e) && (q === "" || eventKeywords(e).includes(q)))
    .sort((a, b) => b.timestamp - a.timestamp);
}

/** The newest replayable events. */
export function recentReplayEvents(events: readonly TimelineEvent[], count = 4): TimelineEvent[] {
  return searchEvents(events, "").slice(0, count);
}

const gb = (ramMb: number) => fixed(ramMb / 1024, 1);

export type ReplayFormat = "markdown" | "text" | "json";

/** The replay as Markdown, plain text or JSON. */
export function renderReplayReport(
  format: ReplayFormat,
  replay: ProblemReplay,
  locale?: string,
): string {
  if (format === "json") return JSON.stringify(replay, null, 2);
  const h1 = format === "markdown" ? "# " : "";
  const h2 = format === "markdown" ? "## " : "";
  const { event, window } = replay;
  const processes = event.likelyProcesses;
  return [
    `${h1}Orvane Problem Replay`,
    "",
    `Event: ${eventLabel(event)}`,
    `Time: ${dateTimeText(event.timestamp, locale)}`,
    `Severity: ${event.severity}`,
    `Probable cause: ${replay.probableCause}`,
    `Confidence: ${replay.confidence}%`,
    "",
    `${h2}What Happened`,
    event.explanation,
    "",
    `${h2}Recommendations`,
    ...replay.recommendations.map((r) => `- ${r}`),
    "",
    `${h2}Process Snapshot`,
    ...(processes.length > 0
      ? processes.map((p) => `- ${p.name}: CPU ${fixed(p.cpu, 1)}%, RAM ${gb(p.ramMb)} GB`)
      : ["- No process snapshot was available."]),
    "",
    `${h2}Replay Window`,
    `Before samples: ${window.before.length}`,
    `During samples: ${window.during.length}`,
    `After samples: ${window.after.length}`,
  ].join("\n");
}

export const REPLAY_PDF_LINE_LIMIT = 36;

/** The lines of the replay's one-page PDF. */
export function replayPdfLines(replay: ProblemReplay, locale?: string): string[] {
  const { event } = replay;
  return [
    "Orvane Problem Replay",
    `Event: ${eventLabel(event)}`,
    `Time: ${dateTimeText(event.timestamp, locale)}`,
    `Severity: ${event.severity}`,
    `Cause: ${replay.probableCause}`,
    `Confidence: ${replay.confidence}%`,
    "",
    "Recommendations",
    ...replay.recommendations.slice(0, 5).map((r, i) => `${i + 1}. ${r}`),
    "",
    "Processes",
    ...event.likelyProcesses
      .slice(0, 7)
      .map((p) => `${p.name} CPU ${fixed(p.cpu, 1)}% RAM ${gb(p.ramMb)} GB`),
  ];
}

/** The Recorder page's export buttons: what each writes, and the file's extension and type. */
export const REPLAY_EXPORTS = [
  { label: "PDF", content: "pdf", extension: "pdf", mediaType: "application/pdf" },
  { label: "JSON", content: "json", extension: "json", mediaType: "application/json" },
  { label: "Markdown", content: "markdown", extension: "md", mediaType: "text/markdown" },
  { label: "Problem report", content: "text", extension: "txt", mediaType: "text/plain" },
] as const;

/** A replay file's name, dated with the event's UTC calendar date. */
export function replayFileName(event: TimelineEvent, extension: string): string {
  return `orvane-problem-replay-${utcDate(event.timestamp)}.${extension}`;
}
