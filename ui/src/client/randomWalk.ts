/** A uniform draw from [0, 1). */
export type Random = () => number;

export interface WalkBounds {
  start: number;
  min: number;
  max: number;
  step: number;
}

export interface RandomWalk {
  readonly bounds: WalkBounds;
  current: number;
}

export function createWalk(bounds: WalkBounds): RandomWalk {
  return { bounds, current: bounds.start };
}

/** One step: a symmetric nudge, now and then a larger push upward, kept within bounds. */
export function drawWalk(walk: RandomWalk, random: Random): number {
  const { min, max, step } = walk.bounds;
  let value = walk.current + (random() - 0.5) * 2 * step;
  if (random() < 0.06) value += 4 * step;
  walk.current = Math.min(max, Math.max(min, value));
  return walk.current;
}

/** A value scattered by up to ± range of itself, never negative. */
export function jitter(value: number, range: number, random: Random): number {
  return Math.max(0, value * (1 + (random() - 0.5) * 2 * range));
}
