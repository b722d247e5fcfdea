// Prints, as one JSON object, the local storage items of a stored timeline at its size budget
// ending now (the same store timeline_record.mjs measures), for a bench that seeds a profile.
//   node bench/page/full_timeline.mjs > items.json
import { createRequire } from "node:module";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(resolve(here, "../../ui/package.json"));
const { rolldown } = await import(require.resolve("rolldown"));

const bundle = await rolldown({
  input: resolve(here, "full_timeline_items.ts"),
  logLevel: "warn",
});
const { output } = await bundle.generate({ format: "iife", name: "bench" });
const bench = new Function(`${output[0].code}; return bench;`)();
process.stdout.write(JSON.stringify(bench.storedItems()));
