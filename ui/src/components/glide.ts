import { afterFrame } from "./afterFrame";

/**
 * The usage bars' glide: half a second in a few steps, one bar moved per frame. The web view
 * paints each frame as one picture of everything that changed in it, so two bars far apart
 * moving in the same frame repaint most of the page between them; and every frame costs both
 * processes something whatever it holds. A few small frames are what keep a glide cheap.
 */

export const GLIDE_MS = 500;
export const GLIDE_STEPS = 6;

/**
 * The least a step moves a bar, in points of percent (two or three pixels of a card's bar):
 * a step that would move it less waits for a later one, and the last step always lands. So a
 * figure that barely changed, as most do while the PC idles, costs a frame or two, not six.
 */
export const GLIDE_LEAST_MOVE = 1;

export interface Glide {
  from: number;
  to: number;
  startedAt: number;
}

/**
 * Where a glide stands at `now`: in whole steps of GLIDE_MS ÷ GLIDE_STEPS, eased in and out,
 * to a tenth of a percent, and exactly `to` from the last step on.
 */
export function glidePosition(glide: Glide, now: number): number {
  const step = Math.floor(((now - glide.startedAt) * GLIDE_STEPS) / GLIDE_MS);
  if (step >= GLIDE_STEPS) return glide.to;
  const t = Math.max(0, step) / GLIDE_STEPS;
  const eased = t * t * (3 - 2 * t);
  return Math.round((glide.from + (glide.to - glide.from) * eased) * 10) / 10;
}

/** A bar as the glides see it: where it is drawn (unset before its first drawing) and how. */
export interface GlidingBar {
  shown?: number;
  draw: (position: number) => void;
}

export interface Glides {
  /** Draws the bar at `to`: at once on its first drawing or when motion is reduced, else by a glide from where it stands. */
  move: (bar: GlidingBar, to: number) => void;
  /** Drops the bar's glide, for a bar that is gone. */
  stop: (bar: GlidingBar) => void;
}

/**
 * The glides of bars drawn by `requestFrame`, which runs the callback in a frame at least
 * `afterMs` from now: nothing is asked for between two steps.
 */
export function createGlides(
  requestFrame: (callback: (now: number) => void, afterMs: number) => void,
  reduceMotion: () => boolean,
  clock: () => number,
): Glides {
  // In the order the bars last moved: the first one due is the one that waited longest.
  const moving = new Map<GlidingBar, Glide>();
  let frameAsked = false;

  function draw(bar: GlidingBar, position: number): void {
    bar.shown = position;
    bar.draw(position);
  }

  /** Where the bar is to be drawn at `now`, or undefined while no step of its glide is worth a frame. */
  function dueStep(
    bar: GlidingBar,
    glide: Glide,
    now: number,
    reduced: boolean,
  ): number | undefined {
    const position = reduced ? glide.to : glidePosition(glide, now);
    if (position === bar.shown) return undefined;
    const slight = bar.shown !== undefined && Math.abs(position - bar.shown) < GLIDE_LEAST_MOVE;
    return slight && position !== glide.to ? undefined : position;
  }

  function frame(now: number): void {
    frameAsked = false;
    const reduced = reduceMotion();
    for (const [bar, glide] of moving) {
      const position = dueStep(bar, glide, now, reduced);
      if (position === undefined) {
        if (bar.shown === glide.to) moving.delete(bar);
        continue;
      }
      draw(bar, position);
      moving.delete(bar);
      if (position !== glide.to) moving.set(bar, glide);
      break;
    }
    askFrame(now, reduced);
  }

  /** How long until a moving bar has a step to draw: 0 while one is waiting. */
  function untilNextStep(now: number, reduced: boolean): number {
    let soonest = Infinity;
    for (const [bar, glide] of moving) {
      if (dueStep(bar, glide, now, reduced) !== undefined) return 0;
      const next = Math.floor(((now - glide.startedAt) * GLIDE_STEPS) / GLIDE_MS) + 1;
      soonest = Math.min(soonest, glide.startedAt + (next * GLIDE_MS) / GLIDE_STEPS - now);
    }
    return Math.max(0, soonest);
  }

  function askFrame(now: number, reduced: boolean): void {
    if (frameAsked || moving.size === 0) return;
    frameAsked = true;
    requestFrame(frame, untilNextStep(now, reduced));
  }

  return {
    move(bar, to) {
      moving.delete(bar);
      if (bar.shown === undefined || reduceMotion()) {
        draw(bar, to);
      } else if (bar.shown !== to) {
        const now = clock();
        moving.set(bar, { from: bar.shown, to, startedAt: now });
        askFrame(now, false);
      }
    },
    stop(bar) {
      moving.delete(bar);
    },
  };
}

const REDUCE_MOTION = "(prefers-reduced-motion: reduce)";

/** The page's glides, drawn on timers (see afterFrame). */
export const barGlides = createGlides(
  (callback, afterMs) => {
    afterFrame(() => {
      callback(performance.now());
    }, afterMs);
  },
  () => typeof matchMedia === "function" && matchMedia(REDUCE_MOTION).matches,
  () => performance.now(),
);
