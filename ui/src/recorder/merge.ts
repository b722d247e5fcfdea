import type { TimelineEvent } from "./timeline";

/** Two events of one type less than this apart are one event. */
export const MERGE_WINDOW_MS = 300_000;

/** `kept` completed by what `incoming` knows and `kept` does not; `kept` itself when nothing. */
function absorb(kept: TimelineEvent, incoming: TimelineEvent): TimelineEvent {
  const next: { -readonly [K in keyof TimelineEvent]: TimelineEvent[K] } = { ...kept };
  let changed = false;
  if (kept.likelyProcesses.length === 0 && incoming.likelyProcesses.length > 0) {
    next.likelyProcesses = incoming.likelyProcesses;
    changed = true;
  }
  if (kept.probableCause === undefined && incoming.probableCause !== undefined) {
    next.probableCause = incoming.probableCause;
    changed = true;
  }
  if (kept.confidence === undefined && incoming.confidence !== undefined) {
    next.confidence = incoming.confidence;
    changed = true;
  }
  if (kept.recommendations === undefined && incoming.recommendations !== undefined) {
    next.recommendations = incoming.recommendations;
    changed = true;
  }
  if (kept.hardwareStatus === undefined && incoming.hardwareStatus !== undefined) {
    next.hardwareStatus = incoming.hardwareStatus;
    changed = true;
  }
  return changed ? next : kept;
}

/**
 * `existing` with `incoming` merged in, by ascending timestamp. An incoming event within the merge
 * window of an earlier one of its type only completes that one; otherwise it is added.
 */
export function mergeEvents(
  existing: readonly TimelineEvent[],
  incoming: readonly TimelineEvent[],
): TimelineEvent[] {
  const merged = [...existing];
  for (const event of incoming) {
    const at = merged.findIndex(
      (e) => e.type === event.type && Math.abs(e.timestamp - event.timestamp) < MERGE_WINDOW_MS,
    );
    const match = merged[at];
    if (match) merged[at] = absorb(match, event);
    else merged.push(event);
  }
  return merged.sort((a, b) => a.timestamp - b.timestamp);
}
