// A one-page PDF 1.4 file of plain text lines, set in Helvetica on US Letter. After escaping
// every character is ASCII, so character counts are byte counts and offsets come out exact.

const LINE_STEP = "0 -18 Td";

/** The text made safe inside a PDF string literal: escapes, and "-" for anything not printable ASCII. */
export function pdfEscape(text: string): string {
  // Without the u flag the class matches UTF-16 code units, so a surrogate pair gives two hyphens.
  return text.replace(/[\\()]/g, "\\$&").replace(/[^\x20-\x7e]/g, "-");
}

function contentStream(lines: readonly string[]): string {
  const parts = ["BT", "/F1 18 Tf", "72 760 Td"];
  lines.forEach((line, index) => {
    if (index === 1) parts.push("/F1 10 Tf");
    parts.push(`(${pdfEscape(line)}) Tj`, LINE_STEP);
  });
  parts.push("ET");
  return parts.join("\n");
}

/** The bytes of a one-page PDF showing the first `limit` lines, the first as an 18-point title. */
export function writeSimplePdf(lines: readonly string[], limit: number): Uint8Array {
  const kept = lines.slice(0, Math.max(0, Math.floor(limit) || 0));
  const stream = contentStream(kept);
  const bodies = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    `<< /Length ${stream.length} >>\nstream\n${stream}\nendstream`,
  ];

  let file = "%PDF-1.4\n";
  const offsets: number[] = [];
  bodies.forEach((body, index) => {
    offsets.push(file.length);
    file += `${index + 1} 0 obj\n${body}\nendobj\n`;
  });
  const xrefAt = file.length;
  const size = bodies.length + 1;
  file += `xref\n0 ${size}\n0000000000 65535 f \n`;
  for (const offset of offsets) file += `${String(offset).padStart(10, "0")} 00000 n \n`;
  file += `trailer\n<< /Size ${size} /Root 1 0 R >>\nstartxref\n${xrefAt}\n%%EOF`;

  const bytes = new Uint8Array(file.length);
  for (let i = 0; i < file.length; i++) bytes[i] = file.charCodeAt(i);
  return bytes;
}
