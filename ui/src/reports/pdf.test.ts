import { describe, expect, it } from "vitest";
import { pdfEscape, writeSimplePdf } from "./pdf";

const text = (bytes: Uint8Array) => String.fromCharCode(...bytes);

describe("pdfEscape", () => {
  it.each([
    ["plain words", "plain words"],
    ["chrome (2).exe", "chrome \\(2\\).exe"],
    ["C:\\Temp\\a", "C:\\\\Temp\\\\a"],
    ["\\(", "\\\\\\("],
    ["Café déjà", "Caf- d-j-"],
    ["tab\there\nnew", "tab-here-new"],
    ["rocket 🚀!", "rocket --!"],
    ["12\u202f:\u00a030", "12-:-30"],
    ["~ and \u007f", "~ and -"],
    ["", ""],
  ])("%j → %j", (input, expected) => {
    expect(pdfEscape(input)).toBe(expected);
  });
});

describe("writeSimplePdf", () => {
  const lines = ["Title (draft)", "Second line", "", "Café"];
  const file = text(writeSimplePdf(lines, 36));

  it("writes the exact content stream with its byte length", () => {
    const stream = [
      "BT",
      "/F1 18 Tf",
      "72 760 Td",
      "(Title \\(draft\\)) Tj",
      "0 -18 Td",
      "/F1 10 Tf",
      "(Second line) Tj",
      "0 -18 Td",
      "() Tj",
      "0 -18 Td",
      "(Caf-) Tj",
      "0 -18 Td",
      "ET",
    ].join("\n");
    expect(file).toContain(
      `5 0 obj\n<< /Length ${stream.length} >>\nstream\n${stream}\nendstream\nendobj\n`,
    );
  });

  it("points every xref entry and startxref at what they name", () => {
    const xrefAt = Number(/startxref\n(\d+)\n%%EOF$/.exec(file)?.[1]);
    expect(file.slice(xrefAt).startsWith("xref\n0 6\n0000000000 65535 f \n")).toBe(true);
    const entries = file.slice(xrefAt).split("\n").slice(3, 8);
    entries.forEach((entry, index) => {
      expect(entry).toMatch(/^\d{10} 00000 n $/);
      expect(file.slice(Number(entry.slice(0, 10))).startsWith(`${index + 1} 0 obj\n`)).toBe(true);
    });
    expect(file.startsWith("%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n")).toBe(
      true,
    );
    expect(file.endsWith(`trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n${xrefAt}\n%%EOF`)).toBe(
      true,
    );
  });

  it("keeps only the first lines up to the limit", () => {
    const many = Array.from({ length: 50 }, (_, i) => `line ${i}`);
    const out = text(writeSimplePdf(many, 36));
    expect(out).toContain("(line 35) Tj");
    expect(out).not.toContain("(line 36) Tj");
    expect(text(writeSimplePdf(many, 0))).toContain(
      "stream\nBT\n/F1 18 Tf\n72 760 Td\nET\nendstream",
    );
  });

  it("writes only ASCII bytes whatever the input", () => {
    const bytes = writeSimplePdf(["Ünïcødé 🚀", "日本語"], 36);
    expect(bytes.every((b) => b >= 0x0a && b <= 0x7e)).toBe(true);
  });
});
