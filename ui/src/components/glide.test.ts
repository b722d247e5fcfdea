import { describe, expect, it } from "vitest";
import {
  GLIDE_LEAST_MOVE,
  GLIDE_MS,
  GLIDE_STEPS,
  createGlides,
  glidePosition,
  type GlidingBar,
} from "./glide";

const STEP_MS = GLIDE_MS / GLIDE_STEPS;

describe("glidePosition", () => {
  it.each([
    // from, to, ms since the start, position
    [20, 80, 0, 20],
    [20, 80, 83, 20],
    [20, 80, 84, 24.4],
    [20, 80, 250, 50],
    [20, 80, 499, 75.6],
    [20, 80, 500, 80],
    [20, 80, 5000, 80],
    [80, 20, 250, 50],
    [57, 10, -5, 57],
  ])("%d → %d after %d ms stands at %d", (from, to, ms, position) => {
    expect(glidePosition({ from, to, startedAt: 1000 }, 1000 + ms)).toBe(position);
  });
});

/** Glides on frames the test runs by hand, with motion reduced while `motion.reduced` holds. */
function glidesOnFrames(motion = { reduced: false }) {
  let now = 0;
  let waiting: { callback: (now: number) => void; at: number }[] = [];
  let callbacksRun = 0;
  const glides = createGlides(
    (callback, afterMs) => waiting.push({ callback, at: now + afterMs }),
    () => motion.reduced,
    () => now,
  );
  const drawnIn: string[][] = [];
  const bar = (name: string): GlidingBar & { positions: number[] } => {
    const positions: number[] = [];
    return {
      positions,
      draw(position) {
        positions.push(position);
        drawnIn.at(-1)?.push(name);
      },
    };
  };
  /** Runs frames every 16 ms for `ms`, noting which bars each frame drew. */
  const run = (ms: number) => {
    for (const end = now + ms; now < end;) {
      now += 16;
      const due = waiting.filter((w) => w.at <= now);
      waiting = waiting.filter((w) => w.at > now);
      drawnIn.push([]);
      for (const { callback } of due) {
        callbacksRun += 1;
        callback(now);
      }
    }
  };
  return {
    glides,
    bar,
    run,
    drawnIn,
    framesAsked: () => waiting.length,
    callbacksRun: () => callbacksRun,
  };
}

describe("bar glides", () => {
  it("draw a first position at once, then reach each new one in steps, one bar per frame", () => {
    const { glides, bar, run, drawnIn, framesAsked, callbacksRun } = glidesOnFrames();
    const cpu = bar("cpu");
    const disk = bar("disk");
    glides.move(cpu, 10);
    glides.move(disk, 50);
    expect([cpu.positions, disk.positions]).toEqual([[10], [50]]);
    expect(framesAsked()).toBe(0);

    glides.move(cpu, 70);
    glides.move(disk, 20);
    run(GLIDE_MS + 100);
    expect(cpu.positions.at(-1)).toBe(70);
    expect(disk.positions.at(-1)).toBe(20);
    expect(cpu.positions.length - 1).toBe(GLIDE_STEPS);
    expect(disk.positions.length - 1).toBe(GLIDE_STEPS);
    expect(Math.max(...drawnIn.map((bars) => bars.length))).toBe(1);
    // No frame is asked for between steps: each one run draws a step.
    expect(callbacksRun()).toBe(2 * GLIDE_STEPS);
    expect(framesAsked()).toBe(0);
  });

  it.each([
    // from, to, positions drawn after the first
    [30, 30.4, [30.4]],
    [30, 31.5, [31.1, 31.5]],
    [30, 33, [31.5, 32.8, 33]],
    [10, 70, [14.4, 25.6, 40, 54.4, 65.6, 70]],
  ])("move %d → %d in steps of at least a point, landing exactly: %j", (from, to, drawn) => {
    const { glides, bar, run, framesAsked } = glidesOnFrames();
    const cpu = bar("cpu");
    glides.move(cpu, from);
    glides.move(cpu, to);
    run(GLIDE_MS + 100);
    expect(cpu.positions.slice(1)).toEqual(drawn);
    const moves = cpu.positions.slice(1, -1).map((p, i) => Math.abs(p - (cpu.positions[i] ?? p)));
    expect(moves.every((m) => m >= GLIDE_LEAST_MOVE)).toBe(true);
    expect(framesAsked()).toBe(0);
  });

  it("turn from where the bar stands when a new figure comes mid-glide", () => {
    const { glides, bar, run } = glidesOnFrames();
    const cpu = bar("cpu");
    glides.move(cpu, 0);
    glides.move(cpu, 100);
    run(3 * STEP_MS + 8);
    const midway = cpu.positions.at(-1) ?? 0;
    expect(midway).toBeGreaterThan(0);
    expect(midway).toBeLessThan(100);
    glides.move(cpu, 0);
    run(STEP_MS);
    expect(cpu.positions.at(-1)).toBeLessThan(midway);
    run(GLIDE_MS);
    expect(cpu.positions.at(-1)).toBe(0);
  });

  it("ask no frame for a figure the bar already shows, nor for a bar that is gone", () => {
    const { glides, bar, run, framesAsked } = glidesOnFrames();
    const cpu = bar("cpu");
    glides.move(cpu, 30);
    glides.move(cpu, 30);
    expect(framesAsked()).toBe(0);
    glides.move(cpu, 60);
    glides.stop(cpu);
    run(GLIDE_MS + 100);
    expect(cpu.positions).toEqual([30]);
    expect(framesAsked()).toBe(0);
  });

  it("jump straight to the new figure for a user who asked to reduce motion, even mid-glide", () => {
    const motion = { reduced: true };
    const { glides, bar, run, framesAsked } = glidesOnFrames(motion);
    const cpu = bar("cpu");
    glides.move(cpu, 30);
    glides.move(cpu, 90);
    expect(cpu.positions).toEqual([30, 90]);
    expect(framesAsked()).toBe(0);

    motion.reduced = false;
    glides.move(cpu, 0);
    run(STEP_MS + 8);
    motion.reduced = true;
    run(STEP_MS);
    expect(cpu.positions.slice(2)).toEqual([83.3, 0]);
    expect(framesAsked()).toBe(0);
  });
});
