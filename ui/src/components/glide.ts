/**
 * The usage bars' glide: half a second in a few steps, one bar moved per frame. The web view
 * paints each frame as one picture of everything that changed in it, so two bars far apart
 * moving in the same frame repaint most of the page between them; and every frame costs both
 * processes something whatever it holds. A few small frames are what keep a glide cheap.
 */

export const GLIDE_MS = 500;
export const GLIDE_STEPS = 6;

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

export function createGlides(
  requestFrame: (callback: (now: number) => void) => void,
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

  function frame(now: number): void {
    frameAsked = false;
    const reduced = reduceMotion();
    for (const [bar, glide] of moving) {
      const position = reduced ? glide.to : glidePosition(glide, now);
      if (position === bar.shown) {
        if (position === glide.to) moving.delete(bar);
        continue;
      }
      draw(bar, position);
      moving.delete(bar);
      if (position !== glide.to) moving.set(bar, glide);
      break;
    }
    askFrame();
  }

  function askFrame(): void {
    if (frameAsked || moving.size === 0) return;
    frameAsked = true;
    requestFrame(frame);
  }

  return {
    move(bar, to) {
      moving.delete(bar);
      if (bar.shown === undefined || reduceMotion()) {
        draw(bar, to);
      } else if (bar.shown !== to) {
        moving.set(bar, { from: bar.shown, to, startedAt: clock() });
        askFrame();
      }
    },
    stop(bar) {
      moving.delete(bar);
    },
  };
}

const REDUCE_MOTION = "(prefers-reduced-motion: reduce)";

/** The page's glides, on the view's frames. */
export const barGlides = createGlides(
  (callback) => requestAnimationFrame(callback),
  () => typeof matchMedia === "function" && matchMedia(REDUCE_MOTION).matches,
  () => performance.now(),
);
