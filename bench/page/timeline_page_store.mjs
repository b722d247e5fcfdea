// A full timeline store and a static server for a built page: what the Timeline page benches
// and screenshots open the page with.
import { readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, resolve, sep } from "node:path";

// The recorder's size budget of 4,200,000 counts two bytes a character.
const BUDGET_CHARS = 2_100_000;
const RETENTION_MS = 86_400_000;

// The stored form: {"v":1,"s":[[timestamp,cpu,ramPct,ramUsedMb,disk,network,health,rank],...],"e":[...]},
// with whole values, the shortest rows and so the most snapshots the budget holds.
export function fullStore(now) {
  const rows = [];
  let length = 20;
  let cpu = 20;
  for (let i = 0; length < BUDGET_CHARS - 4000; i++) {
    cpu = Math.max(1, Math.min(99, cpu + ((i * 7919) % 11) - 5));
    const row = `[0,${cpu},${40 + (i % 17)},${6500 + (i % 300)},${i % 9},${i % 5},95,0]`;
    rows.push(row);
    length += row.length + 13; // and the timestamp's 13 digits for the 0, and a comma
  }
  // Spread over the day the recorder keeps, so that the first sample prunes nothing.
  const step = Math.floor((RETENTION_MS - 600_000) / rows.length);
  const first = now - rows.length * step;
  const snapshots = rows.map((row, i) =>
    row.replace("[0,", `[${first + i * step},`),
  );
  const events = [0.2, 0.5, 0.8, 0.99].map((share) => {
    const timestamp = first + Math.floor(rows.length * share) * step;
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
  return {
    text: `{"v":1,"s":[${snapshots.join(",")}],"e":${JSON.stringify(events)}}`,
    count: rows.length,
  };
}

// A plain static server for one built page.
const TYPES = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ico": "image/x-icon",
};
/** Serves the built page folder `root` on a free local port. */
export function serve(root) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    let file = resolve(root, `.${path}`);
    if (!file.startsWith(root + sep) && file !== root) file = root;
    try {
      if (statSync(file).isDirectory()) file = resolve(file, "index.html");
      response.writeHead(200, {
        "content-type": TYPES[extname(file)] ?? "application/octet-stream",
      });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(200, { "content-type": "text/html" });
      response.end("<!doctype html>");
    }
  });
  return new Promise((done) =>
    server.listen(0, "127.0.0.1", () => done(server)),
  );
}
