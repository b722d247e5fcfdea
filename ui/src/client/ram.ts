import type { RamUsage } from "./types";

/** Used memory as a percentage of the total; 0 when no total is known. */
export function ramPercent(ram: RamUsage): number {
  return ram.totalMb > 0 ? (ram.usedMb / ram.totalMb) * 100 : 0;
}
