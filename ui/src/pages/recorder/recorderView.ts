// What the Performance Recorder page derives from the store on every draw.

import { fixed } from "../../format/number";
import type { TimelineEvent, TimelineSnapshot } from "../../recorder/timeline";
import type { ReplayWindow } from "../../reports/replay";

/**
 * The id the page holds after the store or the results changed: the held one while any stored
 * event has it (even when the query hides it), else the first result's, else none.
 */
export function heldSelection(
  selectedId: string | null,
  events: readonly TimelineEvent[],
  results: readonly TimelineEvent[],
): string | null {
  if (selectedId !== null && events.some((e) => e.id === selectedId)) return selectedId;
  return results[0]?.id ?? null;
}

/** The event the detail column shows: the selected one when the query admits it, else the first. */
export function shownEvent(
  selectedId: string | null,
  results: readonly TimelineEvent[],
): TimelineEvent | null {
  return results.find((e) => e.id === selectedId) ?? results[0] ?? null;
}

const mean = (values: readonly number[]) =>
  values.length === 0 ? 0 : values.reduce((sum, v) => sum + v, 0) / values.length;

/** A window card's line under its count. */
export function windowAverages(snapshots: readonly TimelineSnapshot[]): string {
  const cpu = mean(snapshots.map((s) => s.cpu));
  const ram = mean(snapshots.map((s) => s.ramPct));
  return `Avg CPU ${fixed(cpu, 0)}% · Avg RAM ${fixed(ram, 0)}%`;
}

export type GraphField =
  "cpu" | "ramPct" | "diskThroughputMbps" | "networkThroughputMbps" | "healthScore";

export const REPLAY_GRAPHS: readonly {
  label: string;
  field: GraphField;
  max?: number;
  color: string;
}[] = [
  { label: "CPU", field: "cpu", max: 100, color: "var(--accent)" },
  { label: "RAM", field: "ramPct", max: 100, color: "var(--purple)" },
  { label: "Disk", field: "diskThroughputMbps", color: "var(--teal)" },
  { label: "Network", field: "networkThroughputMbps", color: "var(--green)" },
  { label: "Health", field: "healthScore", max: 100, color: "var(--amber)" },
];

/** One graph row's values: before, then during, then after, finite numbers only. */
export function graphValues(window: ReplayWindow, field: GraphField): number[] {
  return [...window.before, ...window.during, ...window.after]
    .map((s) => s[field])
    .filter((v) => Number.isFinite(v));
}
