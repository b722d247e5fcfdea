import { fixed } from "../../format/number";

const SEVERITY_LABELS: Readonly<Record<string, string>> = {
  healthy: "Healthy",
  minor: "Minor Issues",
  moderate: "Moderate",
  severe: "Severe",
};

export function severityLabel(severity: string): string {
  return SEVERITY_LABELS[severity] ?? severity;
}

export function metaLine(confidenceScore: number, analysisDurationMs: number): string {
  return `Confidence ${confidenceScore}% · Analyzed in ${fixed(analysisDurationMs, 1)} ms`;
}
