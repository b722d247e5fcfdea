// The recorder's cost per sample with the stored timeline at its size budget, in Debian's
// Chromium: fills local storage to the budget, records samples one second apart through the
// real recorder (snapshot, detection, merge, prune, encode, save, insights) and reports, per
// sample, the renderer main thread's CPU time (DevTools' ThreadTime, which other load on the
// machine does not inflate) and the wall time, the parts of one save, and how many snapshots
// the budget holds. Writes build/artifacts/page/timeline-record.json (or the file given by
// ORVANE_BENCH_OUT, so that two trees can be measured side by side).
//   node bench/page/timeline_record.mjs [samples=100] [runs=3]
import { mkdirSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { loadavg } from "node:os";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(resolve(here, "../../ui/package.json"));
const { rolldown } = await import(require.resolve("rolldown"));
const { chromium } = require("@playwright/test");

const samples = Number(process.argv[2] ?? 100);
const runs = Number(process.argv[3] ?? 3);

const bundle = await rolldown({
  input: resolve(here, "timeline_record_page.ts"),
  logLevel: "warn",
});
const { output } = await bundle.generate({
  format: "iife",
  name: "bench",
  minify: true,
});
const body = `<!doctype html><script>${output[0].code}</script>`;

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
const results = [];
try {
  for (let r = 0; r < runs; r++) {
    const page = await browser.newPage();
    await page.route("http://orvane.bench/**", (route) =>
      route.fulfill({ contentType: "text/html", body }),
    );
    await page.goto("http://orvane.bench/");
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
    const threadSeconds = async () =>
      (await cdp.send("Performance.getMetrics")).metrics.find(
        (m) => m.name === "ThreadTime",
      ).value;

    const { loadMs } = await page.evaluate(() => window.bench.prepare());
    await page.evaluate(() => window.bench.record(3)); // the first samples encode the loaded store
    const before = await threadSeconds();
    const wall = await page.evaluate((n) => window.bench.record(n), samples);
    const cpuMsPerSample =
      (((await threadSeconds()) - before) * 1000) / samples;
    const parts = await page.evaluate(() => window.bench.parts());
    results.push({
      cpuMsPerSample,
      wallMsPerSample: { median: median(wall), max: Math.max(...wall) },
      loadMs,
      ...parts,
    });
    await page.close();
  }
} finally {
  await browser.close();
}

const summary = {
  samplesPerRun: samples,
  medianCpuMsPerSample: median(results.map((r) => r.cpuMsPerSample)),
  medianWallMsPerSample: median(results.map((r) => r.wallMsPerSample.median)),
  snapshotsAtBudget: median(results.map((r) => r.snapshots)),
  loadAverage: loadavg()[0],
  runs: results,
};
const out = resolve(here, "../../build/artifacts/page");
mkdirSync(out, { recursive: true });
writeFileSync(
  process.env.ORVANE_BENCH_OUT ?? resolve(out, "timeline-record.json"),
  JSON.stringify(summary, null, 2),
);
console.log(JSON.stringify(summary, null, 2));
