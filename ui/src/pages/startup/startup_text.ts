import type { StartupApp } from "../../client/types";
import { pageWords } from "../../client/system";

const IMPACT_LABELS: Readonly<Record<string, string>> = {
  high: "High impact",
  medium: "Medium impact",
  low: "Low impact",
  none: "Not measured",
};

export function impactLabel(impact: string): string {
  return IMPACT_LABELS[impact] ?? impact;
}

export function highImpactCount(apps: readonly StartupApp[]): number {
  return apps.filter((a) => a.enabled && a.impact === "high").length;
}

// Entries from XDG autostart folders ("xdg:" ids) start at sign-in on Linux, not with Windows.
function startsWithDesktopSession(apps: readonly StartupApp[]): boolean {
  return apps.length > 0 && apps.every((a) => a.id.startsWith("xdg:"));
}

export function startupSubtitle(apps: readonly StartupApp[]): string {
  const when = startsWithDesktopSession(apps) ? "when you sign in" : pageWords.startupWhen;
  const first = `These apps launch automatically ${when}.`;
  const n = highImpactCount(apps);
  if (n === 0) return first;
  return `${first} ${n} high-impact ${n === 1 ? "app is" : "apps are"} slowing down your boot.`;
}

export function emptyListText(loaded: boolean, failed = false): string {
  if (loaded) return `No startup apps found in ${pageWords.startupSource}.`;
  return failed ? "The startup apps could not be read." : "Loading startup apps…";
}

export function toggledToast(name: string, enabled: boolean, inShell: boolean): string {
  const state = enabled ? "enabled" : "disabled";
  return inShell
    ? `${name} ${state}. Takes effect the next time you sign in.`
    : `${name} ${state} (browser preview — changes aren't saved).`;
}

export function toggleFailedToast(name: string, failure: unknown): string {
  return `Couldn't change ${name}: ${failureText(failure)}`;
}

function failureText(failure: unknown): string {
  if (typeof failure === "string") return failure;
  if (failure instanceof Error) return failure.message;
  return String(failure);
}

// Sets one app's switch, leaving every other app (and any change still under way) as it is.
export function withEnabled(
  apps: readonly StartupApp[],
  id: string,
  enabled: boolean,
): StartupApp[] {
  return apps.map((a) => (a.id === id ? { ...a, enabled } : a));
}
