// The whole recorded timeline written out as a report, plain text, JSON or CSV.

import type { TimelineEvent, TimelineInsight, TimelineSnapshot } from "../recorder/timeline";
import { dateTimeText, isoTime } from "../format/date";

export type TimelineFormat = "report" | "text" | "json" | "csv";

/** The Timeline page's export buttons with the file each one writes. */
export const TIMELINE_EXPORTS: readonly {
  label: string;
  format: TimelineFormat;
  file: string;
  mediaType: string;
}[] = [
  { label: "Report", format: "report", file: "orvane-timeline.md", mediaType: "text/plain" },
  { label: "JSON", format: "json", file: "orvane-timeline.json", mediaType: "application/json" },
  { label: "CSV", format: "csv", file: "orvane-timeline.csv", mediaType: "text/csv" },
  { label: "Text", format: "text", file: "orvane-timeline.txt", mediaType: "text/plain" },
];

const CSV_COLUMNS = [
  "timestamp",
  "cpu",
  "ramPct",
  "ramUsedMb",
  "diskThroughputMbps",
  "networkThroughputMbps",
  "healthScore",
  "severity",
] as const;

const RECENT_EVENTS = 10;

function csv(snapshots: readonly TimelineSnapshot[]): string {
  const rows = snapshots.map((s) =>
    [
      isoTime(s.timestamp),
      s.cpu,
      s.ramPct,
      s.ramUsedMb,
      s.diskThroughputMbps,
      s.networkThroughputMbps,
      s.healthScore,
      s.severity,
    ].join(","),
  );
  return [CSV_COLUMNS.join(","), ...rows].join("\n");
}

function summary(
  format: "report" | "text",
  snapshots: readonly TimelineSnapshot[],
  events: readonly TimelineEvent[],
  insights: readonly TimelineInsight[],
  locale?: string,
): string {
  return [
    format === "report" ? "# Orvane Timeline Report" : "Orvane Timeline Summary",
    "",
    `Samples: ${snapshots.length}`,
    `Events: ${events.length}`,
    "",
    "Insights:",
    ...insights.map((insight) => `- ${insight.title} ${insight.summary}`),
    "",
    "Recent events:",
    ...events
      .slice(-RECENT_EVENTS)
      .map((e) => `- ${dateTimeText(e.timestamp, locale)}: ${e.title} ${e.explanation}`),
  ].join("\n");
}

/** The whole store in one of the four export formats; the page's chosen range plays no part. */
export function exportTimeline(
  format: TimelineFormat,
  snapshots: readonly TimelineSnapshot[],
  events: readonly TimelineEvent[],
  insights: readonly TimelineInsight[],
  locale?: string,
): string {
  switch (format) {
    case "json":
      return JSON.stringify({ snapshots, events, insights }, null, 2);
    case "csv":
      return csv(snapshots);
    case "report":
    case "text":
      return summary(format, snapshots, events, insights, locale);
  }
}
