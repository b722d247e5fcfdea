// How long the Performance Timeline page takes to draw a full timeline store in Debian's
// Chromium: fills local storage with a store at the size budget (some 57,000 snapshots spread
// over the day the recorder keeps), then times, from the click to the next painted frame,
// opening the page, a range switch, zooming in and out, panning, and opening it again after a
// sample on another page; then, while the preview's samples arrive every two seconds, the CPU
// time of a sample on the Settings page (recording it) and on the Timeline page (recording it
// and redrawing the page): the difference is the redraw. Each figure is the renderer main
// thread's CPU time (which other load on the machine does not inflate) and the wall time.
// Several builds of the page can be measured in one run, taking turns, so that a change and
// the build before it see the same machine: name each built page folder (npm run build in ui/).
// Writes build/artifacts/page/timeline-draw.json, or the file ORVANE_BENCH_OUT names.
//   node bench/page/timeline_draw.mjs [runs=7] [name=dist-folder ...]
//   e.g. node bench/page/timeline_draw.mjs 5 main=/tmp/main-ui/dist change=ui/dist
import { mkdirSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { loadavg } from "node:os";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { fullStore, serve } from "./timeline_page_store.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const ui = resolve(here, "../../ui");
const require = createRequire(resolve(ui, "package.json"));
const { chromium } = require("@playwright/test");
const runs = Number(process.argv[2] ?? 7);
const builds = (
  process.argv.length > 3
    ? process.argv.slice(3)
    : [`page=${resolve(ui, "dist")}`]
).map((arg) => {
  const at = arg.indexOf("=");
  return { name: arg.slice(0, at), root: resolve(arg.slice(at + 1)) };
});
const median = (values) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await chromium.launch({
  executablePath: process.env.ORVANE_CHROMIUM ?? "/usr/bin/chromium",
  args: [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-dev-shm-usage",
  ],
});

// One page per build, each on its own origin (its own local storage).
async function open(build) {
  const server = await serve(build.root);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const page = await browser.newPage({
    viewport: { width: 1280, height: 800 },
  });
  await page.addInitScript(notePollTicks);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
  // The renderer main thread's CPU time, which other load on the machine does not inflate.
  const threadMs = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find(
      (m) => m.name === "ThreadTime",
    ).value * 1000;
  const figures = {
    open: [],
    rangeSwitch: [],
    zoomIn: [],
    zoomOut: [],
    panLeft: [],
    reopen: [],
    sampleOnSettings: [],
    sampleOnTimeline: [],
    redraw: [],
  };
  return {
    ...build,
    server,
    base,
    page,
    threadMs,
    figures,
    drawn: [],
    heading: "",
  };
}

// The page's pollers tick every two seconds, and a sample that lands inside a timed click adds
// its own recording and redraw to it. The pollers start at the page's load and the bench's
// waits are whole seconds, so every run's clicks would fall at about the same point between
// ticks, and whether a sample lands inside them would decide a run. So each interval's last
// tick is noted (in the page, before its own script runs), and a click is timed only once the
// last tick's work is done and the next one is not due for a while.
function notePollTicks() {
  const native = { set: window.setInterval, clear: window.clearInterval };
  const ticks = new Map();
  window.__benchTicks = ticks;
  window.setInterval = (callback, ms, ...rest) => {
    const tick = { ms, last: performance.now() };
    const id = native.set.call(
      window,
      () => {
        tick.last = performance.now();
        callback();
      },
      ms,
      ...rest,
    );
    ticks.set(id, tick);
    return id;
  };
  window.clearInterval = (id) => {
    ticks.delete(id);
    native.clear.call(window, id);
  };
}

const AFTER_TICK_MS = 150;
const BEFORE_TICK_MS = 300;

async function quietMoment(page) {
  await page.evaluate(
    async ([after, before]) => {
      const busy = () => {
        const now = performance.now();
        return [...window.__benchTicks.values()].some(({ ms, last }) => {
          const since = (now - last) % ms;
          return since < after || ms - since < before;
        });
      };
      while (busy()) await new Promise((done) => setTimeout(done, 10));
    },
    [AFTER_TICK_MS, BEFORE_TICK_MS],
  );
}

// From a click to the frame after the page's reaction has been painted: wall and CPU time.
async function timeClick({ page, threadMs }, selector) {
  await quietMoment(page);
  const cpu0 = await threadMs();
  const wall = await page.evaluate(async (sel) => {
    const target = document.querySelector(sel);
    const t0 = performance.now();
    target.click();
    await new Promise((done) =>
      requestAnimationFrame(() => setTimeout(done, 0)),
    );
    return performance.now() - t0;
  }, selector);
  return { wall, cpu: (await threadMs()) - cpu0 };
}

// The main thread's CPU time of each of `samples` samples while the page stands, the preview's
// samples arriving every two seconds: read once per two seconds, so each reading holds one
// sample's work. Their median, since a garbage collection now and then lands in one of them.
const SAMPLE_MS = 2000;
// The sidebar's buttons of the pages the bench moves between.
const SETTINGS = ".nav-item:nth-child(11)";
const TIMELINE = ".nav-item:nth-child(9)";
async function perSample({ page, threadMs }, samples) {
  const each = [];
  let last = await threadMs();
  for (let i = 0; i < samples; i++) {
    await page.waitForTimeout(SAMPLE_MS);
    const now = await threadMs();
    each.push(now - last);
    last = now;
  }
  return { wall: Number.NaN, cpu: median(each) };
}

async function measure(b) {
  const { page, figures } = b;
  // Seeded from an empty page of the same origin: a running page would save over the seed.
  await page.goto(`${b.base}bench-seed`);
  const store = fullStore(Date.now());
  b.count = store.count;
  await page.evaluate((text) => {
    localStorage.clear();
    localStorage.setItem("orvane.performanceTimeline", text);
  }, store.text);
  await page.goto(b.base);
  await page.waitForSelector(".status-card");
  // The first samples after loading size and split the store once.
  await page.waitForTimeout(4000);
  await page.click(SETTINGS);
  const settings = await perSample(b, 8);
  figures.sampleOnSettings.push(settings);
  figures.open.push(await timeClick(b, TIMELINE));
  await page.waitForSelector(".timeline-chart svg");
  figures.rangeSwitch.push(
    await timeClick(b, ".page-actions .chip:nth-child(3)"),
  );
  figures.rangeSwitch.push(
    await timeClick(b, ".page-actions .chip:nth-child(1)"),
  );
  figures.zoomIn.push(
    await timeClick(b, '.timeline-chart [aria-label="Zoom in"]'),
  );
  figures.panLeft.push(
    await timeClick(b, '.timeline-chart [aria-label="Pan left"]'),
  );
  figures.zoomOut.push(
    await timeClick(b, '.timeline-chart [aria-label="Zoom out"]'),
  );
  // Opened once more after a sample on another page: what every open after the first costs,
  // its code compiled and its columns following the store.
  await page.click(SETTINGS);
  await page.waitForTimeout(SAMPLE_MS);
  figures.reopen.push(await timeClick(b, TIMELINE));
  await page.waitForSelector(".timeline-chart svg");
  const timeline = await perSample(b, 8);
  figures.sampleOnTimeline.push(timeline);
  figures.redraw.push({ wall: Number.NaN, cpu: timeline.cpu - settings.cpu });
  b.heading = await page.textContent(".page-header h1");
  // How much path data each chart holds, whatever pieces it is drawn in.
  b.drawn = await page.evaluate(() =>
    Array.from(document.querySelectorAll(".timeline-chart svg"), (svg) =>
      Array.from(
        svg.querySelectorAll("path"),
        (p) => (p.getAttribute("d") ?? "").length,
      ).reduce((sum, length) => sum + length, 0),
    ),
  );
}

const pages = [];
for (const build of builds) pages.push(await open(build));
for (let run = 0; run < runs; run++) for (const b of pages) await measure(b);
await browser.close();
for (const b of pages) b.server.close();

const summary = (figures, pick) =>
  Object.fromEntries(
    Object.entries(figures).map(([k, v]) => [k, Number(pick(v).toFixed(1))]),
  );
const result = {
  loadAverage: loadavg()[0],
  builds: pages.map((b) => ({
    build: b.name,
    root: b.root,
    page: b.heading,
    snapshots: b.count,
    pathCharsPerChartAfterLastAction: b.drawn,
    medianCpuMs: summary(b.figures, (v) => median(v.map((f) => f.cpu))),
    medianWallMs: summary(b.figures, (v) => median(v.map((f) => f.wall))),
    maxCpuMs: summary(b.figures, (v) => Math.max(...v.map((f) => f.cpu))),
    runs: b.figures,
  })),
};
const out = resolve(here, "../../build/artifacts/page");
mkdirSync(out, { recursive: true });
writeFileSync(
  process.env.ORVANE_BENCH_OUT ?? resolve(out, "timeline-draw.json"),
  JSON.stringify(result, null, 2),
);
console.log(
  `load average ${result.loadAverage.toFixed(1)}; median CPU ms (wall ms)`,
);
console.table(
  Object.fromEntries(
    Object.keys(pages[0].figures).map((key) => [
      key,
      Object.fromEntries(
        result.builds.map((b) => [
          b.build,
          `${b.medianCpuMs[key]} (${Number.isNaN(b.medianWallMs[key]) ? "-" : b.medianWallMs[key]})`,
        ]),
      ),
    ]),
  ),
);
console.log(
  result.builds
    .map(
      (b) =>
        `${b.build}: ${b.snapshots} snapshots, path characters per chart ${b.pathCharsPerChartAfterLastAction.join(" ")}`,
    )
    .join("\n"),
);
