import { fixed } from "../format/number";

/** The bar's fill: the percentage held to 0–100. */
export function clampPercent(pct: number): number {
  return Number.isFinite(pct) ? Math.min(100, Math.max(0, pct)) : 0;
}

/**
 * How much of the bar is filled: the clamped percentage to the whole percent, as the cards write
 * it, so that a change too small to see starts no glide.
 */
export function usageBarFill(pct: number): number {
  return Math.round(clampPercent(pct));
}

/** The fill's slide: it spans the track and is moved left by what is not filled. */
export function usageBarTransform(position: number): string {
  return `translateX(${fixed(position - 100, 1)}%)`;
}

/** The colour variable of a bar: the given one, else red above 85, amber above 65, accent. */
export function usageBarColor(pct: number, color?: string): string {
  if (color) return color;
  const clamped = clampPercent(pct);
  if (clamped > 85) return "var(--red)";
  if (clamped > 65) return "var(--amber)";
  return "var(--accent)";
}
