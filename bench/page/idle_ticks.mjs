// What the Dashboard costs per sample while it sits idle, in Debian's Chromium: the built page
// runs against the real backend (`orvane-cli --stdio` behind the page's bridge, as the shell
// forwards it) with the default two-second refresh, and for each page build given the renderer
// process's CPU time per sample is printed (all its threads: script, style, layout, paint,
// compositing), with the main thread's share and its script, style and layout time. Builds are
// measured in turns (a span of one, then the next, and again), each span in a fresh context, so
// load on the machine spreads over all of them. With --full-store the timeline starts as a day of samples two seconds apart
// would leave it, so the recorder works on a full store.
//   node bench/page/idle_ticks.mjs [--spans 4] [--seconds 60] [--full-store] [dist ...]
// Each dist is a built page folder (default ui/dist); ORVANE_CLI names the backend (default
// build/linux/tools/orvane-cli).
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { loadavg } from "node:os";
import { createInterface } from "node:readline";
import { dirname, extname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const require = createRequire(resolve(root, "ui/package.json"));
const { chromium } = require("@playwright/test");

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    spans: { type: "string", default: "4" },
    seconds: { type: "string", default: "60" },
    "full-store": { type: "boolean", default: false },
  },
});
const dists = (positionals.length > 0 ? positionals : ["ui/dist"]).map((d) => resolve(d));
const spans = Number(options.spans);
const spanMs = Number(options.seconds) * 1000;
const SAMPLE_MS = 2000;
const cli = process.env.ORVANE_CLI ?? resolve(root, "build/linux/tools/orvane-cli");

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".svg": "image/svg+xml" };

/** One `orvane-cli --stdio`: a JSON request per line, answers matched by id. */
function startBackend() {
  const child = spawn(cli, ["--stdio"], { stdio: ["pipe", "pipe", "inherit"] });
  const waiting = new Map();
  let nextId = 1;
  createInterface({ input: child.stdout }).on("line", (line) => {
    const reply = JSON.parse(line);
    waiting.get(reply.id)?.("error" in reply ? { error: reply.error } : { ok: reply.ok });
    waiting.delete(reply.id);
  });
  return {
    request: (cmd, args) =>
      new Promise((answer) => {
        const id = nextId++;
        waiting.set(id, answer);
        child.stdin.write(`${JSON.stringify({ id, cmd, args })}\n`);
      }),
    close: () => child.kill(),
  };
}

// A day of samples two seconds apart in the stored form, ending now; the page prunes it to its
// size budget at the first save.
function dayStore(now) {
  const count = 43_200;
  const rows = [];
  let cpu = 20;
  for (let i = 0; i < count; i++) {
    cpu = Math.max(1, Math.min(99, cpu + ((i * 7919) % 11) - 5));
    const at = now - (count - i) * SAMPLE_MS;
    rows.push(`[${at},${cpu},${40 + (i % 17)},${6500 + (i % 300)},${i % 9},${i % 5},95,0]`);
  }
  return `{"v":1,"s":[${rows.join(",")}],"e":[]}`;
}

const browser = await chromium.launch({
  executablePath: process.env.ORVANE_CHROMIUM ?? "/usr/bin/chromium",
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
});
const browserCdp = await browser.newBrowserCDPSession();
const TICK_MS = 10; // the kernel's clock tick on Linux (USER_HZ 100)
// User + system time of the renderer processes, from /proc, in milliseconds.
const rendererCpu = async () => {
  const { processInfo } = await browserCdp.send("SystemInfo.getProcessInfo");
  let sum = 0;
  for (const p of processInfo.filter((info) => info.type === "renderer")) {
    try {
      const fields = readFileSync(`/proc/${p.id}/stat`, "utf8").split(")").at(-1).trim().split(/\s+/);
      sum += (Number(fields[11]) + Number(fields[12])) * TICK_MS;
    } catch {
      // gone meanwhile
    }
  }
  return sum;
};

/** One page build open on the Dashboard in its own browser context (its own local storage). */
async function open(dist, index) {
  const origin = `http://orvane-${index}.bench/`;
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.route(`${origin}**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    if (path === "/seed") return route.fulfill({ contentType: "text/html", body: "<!doctype html>" });
    const file = resolve(dist, `.${path === "/" ? "/index.html" : path}`);
    return route.fulfill({ contentType: TYPES[extname(file)] ?? "application/octet-stream", body: readFileSync(file) });
  });
  const backend = startBackend();
  await page.exposeFunction("__orvaneRequest", (cmd, args) => backend.request(cmd, args));
  await page.addInitScript(() => {
    window.orvane = {
      invoke: async (cmd, args) => {
        const answer = await window.__orvaneRequest(cmd, args ?? {});
        if ("error" in answer) throw answer.error;
        return answer.ok;
      },
    };
  });
  if (options["full-store"]) {
    await page.goto(`${origin}seed`);
    await page.evaluate((text) => localStorage.setItem("orvane.performanceTimeline", text), dayStore(Date.now()));
  }
  await page.goto(origin);
  await page.waitForSelector(".status-card");
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
  return { context, cdp, backend };
}

async function mainThread(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  const value = (name) => (metrics.find((m) => m.name === name)?.value ?? 0) * 1000;
  return { main: value("ThreadTime"), script: value("ScriptDuration"), style: value("RecalcStyleDuration"), layout: value("LayoutDuration") };
}

// One build open at a time, so the renderers' CPU time is that build's alone.
const builds = dists.map((dist) => ({ dist, totals: { renderer: 0, main: 0, script: 0, style: 0, layout: 0, samples: 0 } }));
for (let span = 0; span < spans; span++) {
  for (const [i, b] of builds.entries()) {
    const { context, cdp, backend } = await open(b.dist, i);
    await new Promise((r) => setTimeout(r, 3 * SAMPLE_MS)); // the first samples size the store
    const cpu0 = await rendererCpu();
    const main0 = await mainThread(cdp);
    await new Promise((r) => setTimeout(r, spanMs));
    const cpu1 = await rendererCpu();
    const main1 = await mainThread(cdp);
    b.totals.renderer += cpu1 - cpu0;
    for (const k of ["main", "script", "style", "layout"]) b.totals[k] += main1[k] - main0[k];
    b.totals.samples += spanMs / SAMPLE_MS;
    await context.close();
    backend.close();
  }
}

const perSample = (b, k) => Number((b.totals[k] / b.totals.samples).toFixed(2));
const result = builds.map((b) => ({
  dist: b.dist,
  samples: b.totals.samples,
  rendererMsPerSample: perSample(b, "renderer"),
  rendererPctOfCore: Number(((b.totals.renderer / (b.totals.samples * SAMPLE_MS)) * 100).toFixed(2)),
  mainThreadMsPerSample: perSample(b, "main"),
  scriptMsPerSample: perSample(b, "script"),
  styleMsPerSample: perSample(b, "style"),
  layoutMsPerSample: perSample(b, "layout"),
}));
await browser.close();
console.log(JSON.stringify({ fullStore: options["full-store"], loadAverage: loadavg()[0], builds: result }, null, 2));
