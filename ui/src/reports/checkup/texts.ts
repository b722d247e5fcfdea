// The small text forms the checkup's details, recommendations and exports share.

import { fixed } from "../../format/number";

const MB = 1_048_576;

/** A MB amount: "1.5 GB" from 1024 MB up, else whole MB ("512 MB"). */
export function memoryText(mb: number): string {
  return mb >= 1024 ? `${fixed(mb / 1024, 1)} GB` : `${fixed(mb, 0)} MB`;
}

/** A byte count as a memory text; "0 MB" for nothing, a negative or a non-number. */
export function byteText(bytes: number): string {
  return Number.isFinite(bytes) && bytes > 0 ? memoryText(bytes / MB) : "0 MB";
}

/** A yes/no reading: "on", "off", or "unknown" when the source could not tell. */
export function switchText(value: boolean | null): string {
  if (value === null) return "unknown";
  return value ? "on" : "off";
}

/** `part` as a percentage of `whole`; 0 when there is no whole. */
export function percentOf(part: number, whole: number): number {
  return whole > 0 ? (part / whole) * 100 : 0;
}
