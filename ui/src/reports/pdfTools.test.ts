// The PDF writer's files checked by the programs people open them with: qpdf validates the
// structure, pdftotext reads the lines back, pdftoppm renders the page. The rendering stays in
// build/artifacts/pdf/ for people to look at.
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import type { TimelineEvent } from "../recorder/timeline";
import { writeSimplePdf } from "./pdf";
import { REPLAY_PDF_LINE_LIMIT, buildReplay, replayPdfLines } from "./replay";

const ARTIFACTS = resolve(import.meta.dirname, "../../../build/artifacts/pdf");
mkdirSync(ARTIFACTS, { recursive: true });

const LINES = [
  "Orvane PDF writer check",
  "Process: chrome (renderer).exe uses C:\\Temp\\cache",
  "",
  "Accents: Café déjà vu",
  "Outside the BMP: 🚀 done",
  ...Array.from({ length: 40 }, (_, i) => `Line ${i + 6}`),
];

function run(tool: string, args: string[]): string {
  return execFileSync(tool, args, { encoding: "utf8" });
}

describe("a written PDF in the real tools", () => {
  const path = resolve(ARTIFACTS, "simple.pdf");
  writeFileSync(path, writeSimplePdf(LINES, 36));

  it("passes qpdf --check", () => {
    expect(run("qpdf", ["--check", path])).toContain("No syntax or stream encoding errors found");
  });

  it("reads back line by line in pdftotext", () => {
    const lines = run("pdftotext", ["-layout", path, "-"])
      .split("\n")
      .map((line) => line.trim())
      .filter((line) => line !== "" && line !== "\f");
    expect(lines.slice(0, 4)).toEqual([
      "Orvane PDF writer check",
      "Process: chrome (renderer).exe uses C:\\Temp\\cache",
      "Accents: Caf- d-j- vu",
      "Outside the BMP: -- done",
    ]);
    expect(lines.at(-1)).toBe("Line 36");
    expect(lines).toHaveLength(35);
  });

  it("renders one Letter page in pdftoppm", () => {
    run("pdftoppm", ["-png", "-r", "72", "-singlefile", path, resolve(ARTIFACTS, "simple")]);
    const info = run("pdfinfo", [path]);
    expect(info).toMatch(/Pages:\s+1\n/);
    expect(info).toMatch(/Page size:\s+612 x 792 pts \(letter\)/);
  });
});

describe("a replay PDF in the real tools", () => {
  const event: TimelineEvent = {
    id: "cpu_spike-1797378600000",
    timestamp: 1_797_378_600_000,
    type: "cpu_spike",
    severity: "severe",
    title: "CPU spiked to 97%.",
    explanation: "The processor crossed 90% usage.",
    whyItMatters: "Foreground work has to wait.",
    likelyProcesses: [
      { pid: 10, name: "chrome (renderer).exe", cpu: 41.25, ramMb: 1536 },
      { pid: 11, name: "Résumé Builder.exe", cpu: 3, ramMb: 220 },
    ],
  };
  const path = resolve(ARTIFACTS, "replay.pdf");
  const lines = replayPdfLines(buildReplay(event, []), "en-US");
  writeFileSync(path, writeSimplePdf(lines, REPLAY_PDF_LINE_LIMIT));

  it("passes qpdf --check and reads back every line", () => {
    expect(run("qpdf", ["--check", path])).toContain("No syntax or stream encoding errors found");
    const text = run("pdftotext", ["-layout", path, "-"]);
    expect(text).toContain("Orvane Problem Replay");
    expect(text).toContain(
      "Cause: chrome (renderer).exe was the busiest CPU process during the event.",
    );
    expect(text).toContain("chrome (renderer).exe CPU 41.3% RAM 1.5 GB");
    expect(text).toContain("R-sum- Builder.exe CPU 3.0% RAM 0.2 GB");
    run("pdftoppm", ["-png", "-r", "72", "-singlefile", path, resolve(ARTIFACTS, "replay")]);
  });
});
