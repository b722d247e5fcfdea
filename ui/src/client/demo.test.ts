import { describe, expect, it } from "vitest";
import { createDemo, DEMO_TOTAL_RAM_MB, demoDiagnose, demoStatus, demoSystemInfo } from "./demo";
import { seeded } from "../testing/seeded";

const LOADED_AT = Date.UTC(2026, 0, 10, 12, 0, 0);

function demo(seed = 1, now = LOADED_AT) {
  return createDemo(seeded(seed), LOADED_AT, () => now);
}

describe("demo metrics", () => {
  it("keep every reading within its walk and derive the status from CPU and RAM", () => {
    const d = demo(3);
    for (let i = 0; i < 3000; i++) {
      const m = d.metrics();
      expect(m.cpu).toBeGreaterThanOrEqual(3);
      expect(m.cpu).toBeLessThanOrEqual(97);
      expect(m.ram.totalMb).toBe(DEMO_TOTAL_RAM_MB);
      expect(m.network.upMbps).toBeLessThanOrEqual(20);
      expect(m.gpu?.name).toBe("NVIDIA GeForce RTX 4060");
      expect(m.status).toBe(demoStatus(m.cpu, (m.ram.usedMb / DEMO_TOTAL_RAM_MB) * 100));
    }
  });

  it.each([
    [88, 92, "pressure"],
    [88.1, 10, "slowdown"],
    [10, 92.1, "slowdown"],
    [65, 78, "healthy"],
    [65.1, 10, "pressure"],
    [10, 78.1, "pressure"],
  ])("CPU %d and RAM %d%% read as %s", (cpu, ram, status) => {
    expect(demoStatus(cpu, ram)).toBe(status);
  });
});

describe("demo processes", () => {
  it("list the sixteen rows in order with jitter that stays sane", () => {
    const d = demo(5);
    for (let i = 0; i < 500; i++) {
      const rows = d.processes();
      expect(rows.map((p) => p.pid)).toEqual([
        4212, 8844, 9120, 7430, 964, 1180, 6001, 5120, 2088, 2214, 776, 5566, 3344, 1522, 8080, 4,
      ]);
      for (const p of rows) {
        for (const v of [p.cpu, p.ramMb, p.diskMbps, p.netMbps])
          expect(v).toBeGreaterThanOrEqual(0);
        expect(p.cpu).toBeLessThanOrEqual(100);
      }
      const photos = rows.find((p) => p.name === "Photos.exe");
      expect(photos).toMatchObject({ cpu: 0, status: "not responding" });
    }
  });
});

describe("demo startup apps", () => {
  it("come fresh on every fetch, so a change to one copy is not remembered", () => {
    const d = demo();
    const [steam, ...rest] = d.startupApps();
    expect(rest).toHaveLength(7);
    if (steam) steam.enabled = false;
    expect(d.startupApps()[0]).toMatchObject({ id: "steam", enabled: true });
  });
});

describe("demo system info", () => {
  it("starts at 1 day 2 h 47 min of uptime and grows with the clock", () => {
    expect(demo(1, LOADED_AT).systemInfo().uptimeSeconds).toBe(96_420);
    expect(demo(1, LOADED_AT + 61_999).systemInfo().uptimeSeconds).toBe(96_481);
  });

  it("has no battery brief and no temperature with the demo hardware", () => {
    const info = demoSystemInfo(0, 1000);
    expect(info.battery).toBeNull();
    expect(info.temperatureC).toBeNull();
    expect(info.tempEstimate.bytes / 1024 ** 3).toBeCloseTo(7.4, 10);
  });
});

describe("demo analysis", () => {
  it("scores 85 or 78, both minor, over many draws", () => {
    const d = demo(11);
    const seen = new Set<number>();
    for (let i = 0; i < 2000; i++) {
      const a = d.analysis();
      expect([85, 78]).toContain(a.healthScore);
      expect(a.severity).toBe("minor");
      seen.add(a.healthScore);
    }
    expect(seen).toEqual(new Set([85, 78]));
  });

  const d = demo();
  const processes = d.processes();
  const apps = d.startupApps();
  const info = d.systemInfo();
  const metricsAt = (usedMb: number) => ({ ...d.metrics(), ram: { usedMb, totalMb: 16384 } });

  it("names Chrome only above 70% RAM (11468.8 MB)", () => {
    expect(demoDiagnose(metricsAt(11468.8), processes, apps, info).issues.map((i) => i.id)).toEqual(
      ["too_many_startup_apps", "low_disk"],
    );
    const high = demoDiagnose(metricsAt(11469), processes, apps, info);
    expect(high.issues.map((i) => i.id)).toEqual([
      "browser_memory",
      "too_many_startup_apps",
      "low_disk",
    ]);
    expect(high.healthScore).toBe(78);
    expect(high.estimatedPerformanceImpact).toBe(
      "Noticeable improvement expected if the top issues are addressed.",
    );
    const chromeMb = processes.find((p) => p.name === "chrome.exe")?.ramMb ?? NaN;
    const chromeGb = (chromeMb / 1024).toFixed(1);
    expect(high.summary).toBe(`Chrome is using ${chromeGb} GB of RAM.`);
  });

  it("words the startup and disk issues from the demo data", () => {
    const a = demoDiagnose(metricsAt(8000), processes, apps, info);
    expect(a).toMatchObject({
      healthScore: 85,
      summary: "2 high-impact startup apps are enabled.",
      estimatedPerformanceImpact:
        "Small improvement expected if you address the top recommendation.",
      confidenceScore: 84,
      analysisDurationMs: 1.5,
    });
    expect(a.issues[0]?.recommendedAction).toBe(
      "Disable Steam from Startup if you do not need it immediately.",
    );
    expect(a.issues[1]).toMatchObject({
      title: "D: (Data) is getting low on free space.",
      explanation: "64 GB is free out of 1024 GB.",
      recommendedAction: "Free space on D: (Data).",
    });
    expect(a.recommendations.map((r) => [r.issueId, r.priority])).toEqual([
      ["too_many_startup_apps", 1],
      ["low_disk", 2],
    ]);
  });

  it("reads healthy with no issues at all", () => {
    const calm = demoDiagnose(metricsAt(5000), [], [], {
      ...info,
      disks: [{ name: "C:", freeGb: 500, totalGb: 512 }],
    });
    expect(calm).toMatchObject({
      healthScore: 100,
      severity: "healthy",
      summary: "Your PC looks healthy. No specific slowdown pattern stands out right now.",
      estimatedPerformanceImpact: "Little to no slowdown detected.",
      confidenceScore: 78,
      recommendations: [],
    });
  });
});
