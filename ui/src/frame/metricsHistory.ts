import { ramPercent } from "../client/ram";
import type { LiveMetrics } from "../client/types";

export const HISTORY_LENGTH = 40;

/** The last samples of each series, oldest first, for the dashboard's sparklines. */
export interface MetricsHistory {
  cpu: number[];
  ram: number[];
  disk: number[];
  net: number[];
  gpu: number[];
}

export function emptyHistory(): MetricsHistory {
  return { cpu: [], ram: [], disk: [], net: [], gpu: [] };
}

function push(series: readonly number[], value: number): number[] {
  const next = [...series, value];
  return next.length > HISTORY_LENGTH ? next.slice(next.length - HISTORY_LENGTH) : next;
}

/** A new history with one value of `sample` appended to every series. */
export function appendSample(history: MetricsHistory, sample: LiveMetrics): MetricsHistory {
  return {
    cpu: push(history.cpu, sample.cpu),
    ram: push(history.ram, ramPercent(sample.ram)),
    disk: push(history.disk, sample.disk.activePct),
    net: push(history.net, sample.network.downMbps),
    gpu: push(history.gpu, sample.gpu?.usagePct ?? 0),
  };
}
