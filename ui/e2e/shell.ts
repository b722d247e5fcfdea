import { test as base } from "@playwright/test";
import { StdioBackend } from "./cli";

/**
 * The page as the shell shows it: a bridge object installed before the page's script runs,
 * forwarded to one real backend process (`orvane-cli --stdio`). A command named in `failing`
 * is answered with its sentence instead, as the shell answers a command that failed.
 */
export const test = base.extend<{ backend: StdioBackend; failing: Map<string, string> }>({
  // Playwright reads a fixture's dependencies from its first parameter's pattern.
  // eslint-disable-next-line no-empty-pattern
  failing: async ({}, use) => {
    await use(new Map());
  },
  backend: async ({ page, failing }, use) => {
    const backend = new StdioBackend();
    await page.exposeFunction("__orvaneRequest", (cmd: string, args: unknown) => {
      const sentence = failing.get(cmd);
      return sentence === undefined ? backend.request(cmd, args) : { error: sentence };
    });
    await page.addInitScript(() => {
      type Answer = { ok: unknown } | { error: string };
      const request = (window as unknown as Record<string, unknown>).__orvaneRequest as (
        cmd: string,
        args: unknown,
      ) => Promise<Answer>;
      window.orvane = {
        invoke: async (cmd, args) => {
          const answer = await request(cmd, args ?? {});
          // The shell rejects with the backend's sentence itself.
          // eslint-disable-next-line @typescript-eslint/only-throw-error
          if ("error" in answer) throw answer.error;
          return answer.ok;
        },
      };
    });
    await use(backend);
    // The page polls until it closes; a request after the backend ended would fail the test.
    await page.close();
    backend.close();
  },
});

export { expect } from "@playwright/test";
