import { describe, expect, it } from "vitest";
import { NOW, quietInput, quietTemp } from "../../testing/checkupInput";
import { buildCheckupReport } from "./buildCheckupReport";
import { CHECKUP_PDF_LIMIT, checkupPdfLines, renderCheckupReport } from "./render";
import type { CheckupReport } from "./types";

function troubledReport(): CheckupReport {
  const input = quietInput();
  input.metrics.cpu = 95;
  input.processes.push({ name: "Game.exe", cpu: 60, ramMb: 3000 });
  input.startupApps = [{ enabled: true, impact: "high" }];
  input.systemInfo.uptimeSeconds = 20 * 86_400;
  input.systemInfo.tempEstimate = quietTemp(12 * 1024 ** 3);
  input.systemInfo.securityStatus = null;
  input.timelineEvents = [{ timestamp: NOW - 1000, severity: "severe" }];
  input.analysis.issues = ["a", "b", "c"].map((id) => ({
    id,
    title: id,
    severity: "moderate" as const,
    explanation: "",
    whyItMatters: `Why ${id}`,
    recommendedAction: `Do ${id}`,
    estimatedImprovement: `Gain ${id}`,
    confidenceScore: 70,
    impactPoints: 5,
  }));
  return buildCheckupReport(input);
}

describe("renderCheckupReport", () => {
  it("writes Markdown headings and the text form without them", () => {
    const report = buildCheckupReport(quietInput());
    const markdown = renderCheckupReport("markdown", report, "en-US").split("\n");
    const text = renderCheckupReport("text", report, "en-US").split("\n");
    expect(markdown.slice(0, 13)).toEqual([
      "# Orvane Checkup Report",
      "",
      `Run: ${new Date(NOW).toLocaleString("en-US")}`,
      `Overall Health Score: ${report.overallHealthScore}`,
      "Summary: Checkup completed. Your PC looks healthy and has good performance headroom.",
      "",
      "## Estimated Improvements",
      "- Faster boot time: 0 seconds",
      "- Memory recovered: 280 MB",
      "- Disk space recoverable: 4.0 GB",
      "- Reduced background load: 1%",
      "",
      "## Category Scores",
    ]);
    expect(markdown[13]).toBe("- CPU health: 100 (passed) - CPU health looks strong.");
    expect(markdown.slice(26)).toEqual([
      "",
      "## Critical Issues",
      "- None",
      "",
      "## Warnings",
      "- None",
      "",
      "## Recommendations",
      "1. Keep Orvane running while you use the PC - Better evidence for future checkups. Difficulty: Easy. Why: Timeline samples make it easier to explain slowdowns after they happen.",
    ]);
    expect(text).toEqual(markdown.map((line) => line.replace(/^#+ /, "")));
  });

  it("lists findings and ends without a line feed", () => {
    const report = troubledReport();
    const text = renderCheckupReport("text", report);
    expect(text.endsWith("\n")).toBe(false);
    expect(text).toContain("- CPU health: CPU health is likely affecting performance.");
    expect(text).toContain("- Security status: Windows Security status is unavailable.");
    expect(text).toContain("- Memory recovered: 1000 MB");
  });

  it("says no action is needed for a report without recommendations", () => {
    const report = { ...buildCheckupReport(quietInput()), recommendations: [] };
    expect(renderCheckupReport("markdown", report).split("\n").at(-1)).toBe(
      "1. No immediate action needed.",
    );
  });

  it("writes JSON that reads back as the same report, fields in order", () => {
    const report = troubledReport();
    const json = renderCheckupReport("json", report);
    expect(JSON.parse(json)).toEqual(report);
    expect(json.split("\n")[1]).toBe(`  "id": "checkup-${NOW}",`);
    expect(Object.keys(JSON.parse(json) as object)).toEqual([
      "id",
      "timestamp",
      "durationMs",
      "overallHealthScore",
      "summary",
      "categories",
      "criticalIssues",
      "warnings",
      "passedChecks",
      "recommendations",
      "estimates",
    ]);
  });
});

describe("checkupPdfLines", () => {
  it("holds the headline, six recommendations and thirteen scores within the limit", () => {
    const report = troubledReport();
    expect(report.recommendations.length).toBeGreaterThan(6);
    const lines = checkupPdfLines(report, "en-US");
    expect(lines).toHaveLength(33);
    expect(lines.length).toBeLessThanOrEqual(CHECKUP_PDF_LIMIT);
    expect(lines.slice(0, 13)).toEqual([
      "Orvane Checkup Report",
      `Run: ${new Date(NOW).toLocaleString("en-US")}`,
      `Overall Health Score: ${report.overallHealthScore}`,
      report.summary,
      "",
      "Estimated improvements",
      "Boot: 8 seconds faster",
      "Memory: 1000 MB recoverable",
      "Disk: 12.0 GB recoverable",
      "Background load: 25% reduction",
      "",
      "Top recommendations",
      "1. Review Game.exe (Easy)",
    ]);
    expect(lines[17]).toMatch(/^6\. /);
    expect(lines.slice(18, 20)).toEqual(["", "Category scores"]);
    expect(lines.at(-1)).toBe("Hardware Monitor: 100");
  });
});
