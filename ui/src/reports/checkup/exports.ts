// The four files a checkup report exports as, with their names, media types and notices.

import { utcDate } from "../download";
import { writeSimplePdf } from "../pdf";
import { CHECKUP_PDF_LIMIT, checkupPdfLines, renderCheckupReport } from "./render";
import type { CheckupReport } from "./types";

export type CheckupExportFormat = "pdf" | "json" | "markdown" | "text";

export interface CheckupExport {
  format: CheckupExportFormat;
  button: string;
  extension: string;
  mediaType: string;
  message: string;
}

export const CHECKUP_EXPORTS: readonly CheckupExport[] = [
  {
    format: "pdf",
    button: "PDF",
    extension: "pdf",
    mediaType: "application/pdf",
    message: "PDF report export started.",
  },
  {
    format: "json",
    button: "JSON",
    extension: "json",
    mediaType: "application/json",
    message: "JSON report export started.",
  },
  {
    format: "markdown",
    button: "Markdown",
    extension: "md",
    mediaType: "text/markdown",
    message: "Markdown report export started.",
  },
  {
    format: "text",
    button: "Text",
    extension: "text",
    mediaType: "text/plain",
    message: "Plain text report export started.",
  },
];

/** "orvane-checkup-" and the report's UTC date, e.g. orvane-checkup-2026-06-01.md. */
export function checkupFileName(report: CheckupReport, extension: string): string {
  return `orvane-checkup-${utcDate(report.timestamp)}.${extension}`;
}

export function checkupFileContent(
  format: CheckupExportFormat,
  report: CheckupReport,
  locale?: string | string[],
): string | Uint8Array {
  return format === "pdf"
    ? writeSimplePdf(checkupPdfLines(report, locale), CHECKUP_PDF_LIMIT)
    : renderCheckupReport(format, report, locale);
}
