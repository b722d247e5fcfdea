// The PDF writer's files checked by the programs people open them with: qpdf validates the
// structure, pdftotext reads the lines back, pdftoppm renders the page. The rendering stays in
// build/artifacts/pdf/ for people to look at.
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import { writeSimplePdf } from "./pdf";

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
