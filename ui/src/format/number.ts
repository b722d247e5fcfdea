/**
 * `value` rounded to `decimals` places with an exact half going up (12.25 → 12.3, 0.15 → 0.2).
 * The binary noise of the scaling (1.005 × 100 = 100.49999…) is cleaned before rounding, so a
 * number that reads as a half rounds as one.
 */
export function roundHalfUp(value: number, decimals: number): number {
  const scale = 10 ** decimals;
  let scaled = value * scale;
  // Only a value within the noise of a half can round the wrong way; the cleaning is slow, so
  // it is kept for those.
  const fraction = scaled - Math.floor(scaled);
  if (Math.abs(fraction - 0.5) <= 1e-9 * Math.max(1, Math.abs(scaled))) {
    scaled = Number(scaled.toPrecision(15));
  }
  const rounded = Math.round(scaled) / scale;
  return rounded === 0 ? 0 : rounded;
}

/**
 * The page's one way to write a number with a fixed count of decimals: an exact half goes up
 * (12.25 → "12.3", 0.15 → "0.2"), and there are no thousands separators.
 */
export function fixed(value: number, decimals: number): string {
  if (!Number.isFinite(value)) return "—";
  return roundHalfUp(value, decimals).toFixed(decimals);
}
