// How the page finds the shell. The shell installs `window.orvane.invoke` before the page's
// script runs; an ordinary browser has no such object, and the page then runs on demo data.

export type Invoke = (command: string, args?: Record<string, unknown>) => Promise<unknown>;

interface ShellBridge {
  invoke: Invoke;
}

declare global {
  interface Window {
    orvane?: ShellBridge;
  }
}

function findBridge(): ShellBridge | undefined {
  return typeof window === "undefined" ? undefined : window.orvane;
}

/** Decided once, when the script loads; it never changes afterwards. */
export const inShell: boolean = findBridge() !== undefined;

/** The shell's invoke function; throws when the bridge is gone or malformed. */
export function shellInvoke(): Invoke {
  const bridge = findBridge();
  if (!bridge || typeof bridge.invoke !== "function") throw new Error("no shell bridge");
  return bridge.invoke.bind(bridge);
}
