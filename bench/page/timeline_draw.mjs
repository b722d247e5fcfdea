// How long the Performance Timeline page takes to draw a full timeline store in Debian's
// Chromium: fills local storage with a store at the size budget (about 70,000 snapshots one
// second apart), then times, from the click to the next painted frame, opening the page, a
// range switch (which rebuilds the five series from the whole store, as every new sample
// does), zooming in and out, and panning; then, while the preview's samples arrive every two
// seconds, the longest frames (one per sample: recording it and redrawing the page). Writes
// build/artifacts/page/timeline-draw.json, or the file ORVANE_BENCH_OUT names. Needs the built
// page (npm run build in ui/). Each figure is the renderer main thread's CPU time (which other
// load on the machine does not inflate) and the wall time.
//   node bench/page/timeline_draw.mjs [runs=7]
import { spawn } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { loadavg } from "node:os";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const ui = resolve(here, "../../ui");
const require = createRequire(resolve(ui, "package.json"));
const { chromium } = require("@playwright/test");
const runs = Number(process.argv[2] ?? 7);
const BUDGET_CHARS = 2_100_000;

// The stored form: {"v":1,"s":[[timestamp,cpu,ramPct,ramUsedMb,disk,network,health,rank],...],"e":[...]}.
function fullStore(now) {
  const rows = [];
  let length = 20;
  let cpu = 20;
  for (let i = 0; length < BUDGET_CHARS - 4000; i++) {
    cpu = Math.max(1, Math.min(99, cpu + ((i * 7919) % 11) - 5));
    const row = `[0,${cpu},${40 + (i % 17)},${6500 + (i % 300)},${i % 9},${i % 5},95,0]`;
    rows.push(row);
    length += row.length + 1;
  }
  const first = now - rows.length * 1000;
  const snapshots = rows.map((row, i) => row.replace("[0,", `[${first + i * 1000},`));
  const events = [0.2, 0.5, 0.8].map((share) => {
    const timestamp = first + Math.floor(rows.length * share) * 1000;
    return {
      id: `cpu_spike-${timestamp}`,
      timestamp,
      type: "cpu_spike",
      severity: "severe",
      title: "CPU spiked to 97%.",
      explanation: "The processor crossed 90% usage.",
      whyItMatters: "Foreground work has to wait.",
      likelyProcesses: [],
    };
  });
  return { text: `{"v":1,"s":[${snapshots.join(",")}],"e":${JSON.stringify(events)}}`, count: rows.length };
}

const port = 4000 + Math.floor(Math.random() * 2000);
const server = spawn("npx", ["--no-install", "vite", "preview", "--host", "127.0.0.1", "--port", String(port), "--strictPort", "--bypass-lock"], {
  cwd: ui,
  stdio: "ignore",
  detached: true,
});
const base = `http://127.0.0.1:${port}/`;
for (let i = 0; i < 100; i++) {
  try {
    if ((await fetch(base)).ok) break;
  } catch {
    await new Promise((r) => setTimeout(r, 100));
  }
}

const browser = await chromium.launch({
  executablePath: process.env.ORVANE_CHROMIUM ?? "/usr/bin/chromium",
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
});
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
const seedPage = `${base}bench-seed`;
await page.route(seedPage, (route) => route.fulfill({ contentType: "text/html", body: "<!doctype html>" }));

const cdp = await page.context().newCDPSession(page);
await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
// The renderer main thread's CPU time, which other load on the machine does not inflate.
const threadMs = async () =>
  (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "ThreadTime").value * 1000;

// From a click to the frame after the page's reaction has been painted: wall and CPU time.
const timeClick = async (selector) => {
  const cpu0 = await threadMs();
  const wall = await page.evaluate(async (sel) => {
    const target = document.querySelector(sel);
    const t0 = performance.now();
    target.click();
    await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    return performance.now() - t0;
  }, selector);
  return { wall, cpu: (await threadMs()) - cpu0 };
};

// The main thread's CPU time per sample while the page stands for `ms`, the preview's samples
// arriving every two seconds: recording each and redrawing the page.
const perSample = async (ms) => {
  const cpu0 = await threadMs();
  await page.waitForTimeout(ms);
  return { wall: Number.NaN, cpu: ((await threadMs()) - cpu0) / (ms / 2000) };
};

const figures = { open: [], rangeSwitch: [], zoomIn: [], zoomOut: [], panLeft: [], newSample: [] };
let count = 0;
for (let run = 0; run < runs; run++) {
  // Seeded from an empty page of the same origin: a running page would save over the seed.
  await page.goto(seedPage);
  const store = fullStore(Date.now());
  count = store.count;
  await page.evaluate((text) => {
    localStorage.clear();
    localStorage.setItem("orvane.performanceTimeline", text);
  }, store.text);
  await page.goto(base);
  await page.waitForSelector(".status-card");
  // The first samples after loading size the store once.
  await page.waitForTimeout(4000);
  figures.open.push(await timeClick(".nav-item:nth-child(9)"));
  await page.waitForSelector(".timeline-chart svg");
  figures.rangeSwitch.push(await timeClick(".page-actions .chip:nth-child(3)"));
  figures.rangeSwitch.push(await timeClick(".page-actions .chip:nth-child(1)"));
  figures.zoomIn.push(await timeClick('.timeline-chart [aria-label="Zoom in"]'));
  figures.panLeft.push(await timeClick('.timeline-chart [aria-label="Pan left"]'));
  figures.zoomOut.push(await timeClick('.timeline-chart [aria-label="Zoom out"]'));
  figures.newSample.push(await perSample(8000));
}
const heading = await page.textContent(".page-header h1");
const drawn = await page.evaluate(() =>
  Array.from(document.querySelectorAll(".timeline-chart svg path:nth-of-type(2)"), (p) => (p.getAttribute("d") ?? "").split(" Q ").length),
);
await browser.close();
process.kill(-server.pid);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const summary = (pick) =>
  Object.fromEntries(Object.entries(figures).map(([k, v]) => [k, Number(pick(v).toFixed(1))]));
const result = {
  page: heading,
  snapshots: count,
  curvesPerChartAfterLastAction: drawn,
  medianCpuMs: summary((v) => median(v.map((f) => f.cpu))),
  medianWallMs: summary((v) => median(v.map((f) => f.wall))),
  maxCpuMs: summary((v) => Math.max(...v.map((f) => f.cpu))),
  loadAverage: loadavg()[0],
  runs: figures,
};
const out = resolve(here, "../../build/artifacts/page");
mkdirSync(out, { recursive: true });
writeFileSync(process.env.ORVANE_BENCH_OUT ?? resolve(out, "timeline-draw.json"), JSON.stringify(result, null, 2));
const { runs: _, ...shown } = result;
console.log(JSON.stringify(shown, null, 2));
