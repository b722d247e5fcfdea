import { describe, expect, it } from "vitest";
import type { LiveMetrics } from "../client/types";
import { appendSample, emptyHistory, HISTORY_LENGTH } from "./metricsHistory";

function sample(i: number, gpu = true): LiveMetrics {
  return {
    cpu: i,
    ram: { usedMb: 4096, totalMb: 16384 },
    disk: { readMbps: 1, writeMbps: 2, activePct: 30 + i },
    network: { downMbps: 0.5 * i, upMbps: 0 },
    gpu: gpu ? { name: "GPU", usagePct: 40 } : null,
    status: "healthy",
  };
}

describe("MetricsHistory", () => {
  it("appends one value per series from each sample", () => {
    const h = appendSample(emptyHistory(), sample(7));
    expect(h).toEqual({ cpu: [7], ram: [25], disk: [37], net: [3.5], gpu: [40] });
  });

  it("appends 0 to the gpu series for a sample without a GPU, and 0 RAM without a total", () => {
    const noGpu = { ...sample(1, false), ram: { usedMb: 10, totalMb: 0 } };
    expect(appendSample(emptyHistory(), noGpu)).toMatchObject({ gpu: [0], ram: [0] });
  });

  it("keeps the last 40 of every series, oldest first", () => {
    let h = emptyHistory();
    for (let i = 1; i <= 41; i++) h = appendSample(h, sample(i));
    expect(HISTORY_LENGTH).toBe(40);
    for (const series of Object.values(h)) expect(series).toHaveLength(40);
    expect(h.cpu[0]).toBe(2);
    expect(h.cpu[39]).toBe(41);
  });
});
