import { mkdirSync } from "node:fs";
import { resolve } from "node:path";

/** Where the browser lanes keep screenshots and measurements for people to look at. */
export const ARTIFACTS = resolve(import.meta.dirname, "../../build/artifacts/page");
mkdirSync(ARTIFACTS, { recursive: true });

export const artifact = (name: string) => resolve(ARTIFACTS, name);
