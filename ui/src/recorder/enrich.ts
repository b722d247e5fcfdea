import type { ProcessEntry } from "../client/types";
import { roundHalfUp } from "../format/number";
import { UPDATE_NAMES, attributeProcessCause, causeRecommendations, nameHas } from "./cause";
import { eventLabel, type LikelyProcess, type TimelineEvent } from "./timeline";

const TOP_COUNT = 5;
const LIKELY_LIMIT = 10;
const BURST_LIMIT = 8;

function firstOf(entries: readonly ProcessEntry[], by: (p: ProcessEntry) => number) {
  return [...entries].sort((a, b) => by(b) - by(a)).slice(0, TOP_COUNT);
}

/** The five busiest processes by CPU, then the five largest by memory, without repeats. */
export function pickLikelyProcesses(processes: readonly ProcessEntry[]): LikelyProcess[] {
  const seen = new Set<number>();
  const likely: LikelyProcess[] = [];
  for (const p of [...firstOf(processes, (e) => e.cpu), ...firstOf(processes, (e) => e.ramMb)]) {
    if (seen.has(p.pid)) continue;
    seen.add(p.pid);
    likely.push({
      pid: p.pid,
      name: p.name,
      cpu: roundHalfUp(p.cpu, 1),
      ramMb: roundHalfUp(p.ramMb, 0),
    });
  }
  return likely.slice(0, LIKELY_LIMIT);
}

/** `events` with every empty process list replaced by `likely`. */
export function fillLikelyProcesses(
  events: readonly TimelineEvent[],
  likely: readonly LikelyProcess[],
): TimelineEvent[] {
  return events.map((e) =>
    e.likelyProcesses.length === 0 && likely.length > 0 ? { ...e, likelyProcesses: likely } : e,
  );
}

function derived(
  parent: TimelineEvent,
  type: string,
  title: string,
  processes: readonly LikelyProcess[],
): TimelineEvent {
  const verdict = attributeProcessCause(processes, type);
  return {
    id: `${type}-${String(parent.timestamp)}`,
    timestamp: parent.timestamp,
    type,
    severity: parent.severity === "healthy" ? "minor" : parent.severity,
    title,
    explanation: `${title} This was detected from the process snapshot attached to ${eventLabel(parent)}.`,
    whyItMatters: "This gives the replay a more specific supported explanation for the slowdown.",
    likelyProcesses: processes,
    ...(verdict && {
      probableCause: verdict.cause,
      confidence: verdict.confidence,
      recommendations: causeRecommendations(parent, verdict.cause),
    }),
  };
}

/** The events that name a culprit, derived from each new event and the likely processes. */
export function deriveProcessEvents(
  events: readonly TimelineEvent[],
  likely: readonly LikelyProcess[],
): TimelineEvent[] {
  const named = (words: readonly string[]) => likely.find((p) => nameHas(p, words));
  const out: TimelineEvent[] = [];
  for (const event of events) {
    const cpuOrDisk = event.type === "cpu_spike" || event.type === "disk_spike";
    const defender = named(["msmpeng"]);
    if (defender && cpuOrDisk) {
      out.push(derived(event, "defender_scan", "Microsoft Defender scan is active.", [defender]));
    }
    const update = named(UPDATE_NAMES);
    if (update && cpuOrDisk) {
      out.push(
        derived(event, "windows_update_activity", "Windows Update activity is active.", [update]),
      );
    }
    const large = likely.find((p) => p.ramMb >= 3072);
    if (large && (event.type === "ram_pressure" || event.type === "health_drop")) {
      out.push(
        derived(event, "large_process", `${large.name} is using a large amount of memory.`, [
          large,
        ]),
      );
    }
    if (event.type === "cpu_spike" && likely.filter((p) => p.cpu >= 5).length >= 6) {
      out.push(
        derived(
          event,
          "startup_burst",
          "Several processes became busy at the same time.",
          likely.slice(0, BURST_LIMIT),
        ),
      );
    }
  }
  return out;
}
