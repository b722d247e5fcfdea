// Screenshots of the Performance Timeline page's charts with a full timeline store at 1H, 6H
// and 24H, in Debian's Chromium, for each named build of the page, so that the lines of two
// builds can be laid side by side. The store is seeded with a fixed end time and the clock is
// held there, so every build draws the same points. Writes
// build/artifacts/page/timeline-<name>-<range>.png.
//   node bench/page/timeline_screens.mjs name=dist-folder [name=dist-folder ...]
import { mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { fullStore, serve } from "./timeline_page_store.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(resolve(here, "../../ui/package.json"));
const { chromium } = require("@playwright/test");
const out = resolve(here, "../../build/artifacts/page");
mkdirSync(out, { recursive: true });
const builds = process.argv.slice(2).map((arg) => {
  const at = arg.indexOf("=");
  return { name: arg.slice(0, at), root: resolve(arg.slice(at + 1)) };
});

const browser = await chromium.launch({
  executablePath: process.env.ORVANE_CHROMIUM ?? "/usr/bin/chromium",
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
});
const now = Date.now();
const store = fullStore(now);
for (const build of builds) {
  const server = await serve(build.root);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const page = await browser.newPage({ viewport: { width: 1280, height: 1900 } });
  // The clock stands still at the store's end and the demo's readings come from one seed, so
  // every build draws the same points.
  await page.clock.install({ time: now });
  await page.addInitScript(() => {
    let seed = 7;
    Math.random = () => (seed = (seed * 48_271) % 2_147_483_647) / 2_147_483_647;
  });
  await page.clock.pauseAt(now + 1000);
  await page.goto(`${base}seed`);
  await page.evaluate((text) => {
    localStorage.clear();
    localStorage.setItem("orvane.performanceTimeline", text);
  }, store.text);
  await page.goto(base);
  await page.clock.runFor(3000);
  await page.click(".nav-item:nth-child(9)");
  await page.clock.runFor(500);
  for (const [chip, range] of [
    [1, "1h"],
    [2, "6h"],
    [3, "24h"],
  ]) {
    await page.click(`.page-actions .chip:nth-child(${chip})`);
    await page.clock.runFor(500);
    await page.locator(".timeline-charts").screenshot({
      path: resolve(out, `timeline-${build.name}-${range}.png`),
    });
  }
  await page.close();
  server.close();
}
await browser.close();
