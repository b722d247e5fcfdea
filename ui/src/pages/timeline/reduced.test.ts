import { describe, expect, it } from "vitest";
import {
  PLOT_WIDTH,
  chartPaths,
  scaleMax,
  visibleSlice,
  type Series,
  type Slice,
  type TimeRange,
} from "./chart";
import { chartDrawing, gridKept, gridWidth, reducedDrawing, type ReducedDrawing } from "./reduced";

type Point = [number, number];
// One quadratic curve of a line, in the chart's box.
interface Curve {
  from: Point;
  control: Point;
  to: Point;
}

// The numbers of a path text and the commands they follow; a command's numbers may repeat.
function commands(d: string): { letter: string; numbers: number[] }[] {
  return Array.from(d.matchAll(/([MQTLVHZ])([^MQTLVHZ]*)/g), ([, letter, rest]) => ({
    letter: letter as string,
    numbers: (rest as string).trim() === "" ? [] : (rest as string).trim().split(/ +/).map(Number),
  }));
}

// The curves of a line path (M, Q and T), each point through `place`.
function curves(d: string, place: (p: Point) => Point = (p) => p): Curve[] {
  const out: Curve[] = [];
  let at: Point = [0, 0];
  let control: Point = [0, 0];
  for (const { letter, numbers } of commands(d)) {
    if (letter === "M") at = control = [numbers[0] as number, numbers[1] as number];
    const step = letter === "Q" ? 4 : 2;
    for (let i = 0; letter === "Q" || letter === "T" ? i < numbers.length : false; i += step) {
      const next: Point =
        letter === "Q"
          ? [numbers[i] as number, numbers[i + 1] as number]
          : [2 * at[0] - control[0], 2 * at[1] - control[1]];
      const to: Point = [numbers[i + step - 2] as number, numbers[i + step - 1] as number];
      out.push({ from: place(at), control: place(next), to: place(to) });
      at = to;
      control = next;
    }
  }
  return out;
}

// How the pieces' coordinates land in the box: through the drawing's transform.
function placer(drawing: ReducedDrawing): (p: Point) => Point {
  const [tx, ty, sx, sy] = (drawing.transform.match(/-?[\d.]+/g) ?? []).map(Number);
  return ([x, y]) => [(tx as number) + (sx as number) * x, (ty as number) + (sy as number) * y];
}

// A walk of values from a fixed seed, so each case is the same on every run.
function walk(n: number, from: number, step: number, low = -10, high = 130): Series {
  let seed = 11;
  const next = () => (seed = (seed * 48_271) % 2_147_483_647) / 2_147_483_647;
  return {
    times: Array.from({ length: n }, (_, i) => from + i * step + Math.floor(next() * step * 0.5)),
    values: Array.from({ length: n }, () => Math.round((low + next() * (high - low)) * 10) / 10),
  };
}

const T = Date.UTC(2026, 4, 2, 8, 0, 0);
const fullView = (s: Series): TimeRange => ({
  start: s.times[0] as number,
  end: s.times[s.times.length - 1] as number,
});

// The curves of the exact path through the points the reduced drawing keeps.
function exactCurves(series: Series, slice: Slice, view: TimeRange, max: number): Curve[] {
  const kept = gridKept(series, slice, gridWidth(view));
  return curves(chartPaths(series, kept, view, max).line);
}

const near = (a: Point, b: Point, within: number) =>
  Math.abs(a[0] - b[0]) <= within && Math.abs(a[1] - b[1]) <= within;

const cases: [string, Series, (s: Series) => TimeRange, number | undefined][] = [
  ["a day of CPU at two seconds", walk(43_200, T, 2000), fullView, 100],
  ["an hour of disk with no fixed maximum", walk(1800, T, 2000, 0, 420), fullView, undefined],
  [
    "a zoomed view inside the data",
    walk(20_000, T, 1000),
    () => ({ start: T + 3e6, end: T + 9e6 }),
    100,
  ],
  ["sparse points, one piece each", walk(900, T, 600_000), fullView, 100],
  ["tiny network values", walk(5000, T, 1500, 0, 0.4), fullView, undefined],
];

describe("reducedDrawing", () => {
  it.each(cases)(
    "draws %s as the exact curve through the kept points",
    (_, series, viewOf, fixedMax) => {
      const view = viewOf(series);
      const slice = visibleSlice(series, view);
      const max = scaleMax(series, slice, fixedMax);
      const drawing = reducedDrawing(series, slice, view, max, null);
      const exact = exactCurves(series, slice, view, max);
      const drawn = curves(drawing.area, placer(drawing));
      expect(drawn).toHaveLength(exact.length);
      // Within the rounding of either: a tenth of a unit (or of a narrower column) and of a value step.
      drawn.forEach((curve, i) => {
        const want = exact[i] as Curve;
        expect(near(curve.from, want.from, 0.1) && near(curve.control, want.control, 0.1)).toBe(
          true,
        );
        expect(near(curve.to, want.to, 0.1)).toBe(true);
      });
    },
  );

  it.each(cases)(
    "draws the line of %s in pieces that overlap by one curve, the area closed on the baseline",
    (_, series, viewOf, fixedMax) => {
      const view = viewOf(series);
      const slice = visibleSlice(series, view);
      const drawing = reducedDrawing(series, slice, view, scaleMax(series, slice, fixedMax), null);
      const place = placer(drawing);
      const area = curves(drawing.area, place);
      // Each piece its own element, its curves the area's next ones and then the next piece's first.
      expect(new Set(drawing.pieces.map((p) => p.slot)).size).toBe(drawing.pieces.length);
      let at = 0;
      drawing.pieces.forEach((piece, i) => {
        const line = curves(piece.line, place);
        const last = i === drawing.pieces.length - 1;
        const own = last ? line : line.slice(0, -1);
        expect(own).toEqual(area.slice(at, at + own.length));
        at += own.length;
        if (!last) expect(line.at(-1)).toEqual(area[at]);
      });
      expect(at).toBe(area.length);
      // After the curves: down to the baseline, back along it to where the line began, closed.
      const tail = commands(drawing.area).slice(-3);
      expect(tail.map((c) => c.letter)).toEqual(["V", "H", "Z"]);
      expect(place([0, tail[0]?.numbers[0] as number])[1]).toBeCloseTo(196, 9);
      expect(place([tail[1]?.numbers[0] as number, 0])[0]).toBeCloseTo(
        area[0]?.from[0] as number,
        9,
      );
    },
  );

  it("keeps a piece's texts only where a fresh drawing writes the same", () => {
    const series = walk(3000, T, 2000, 0, 60);
    const draw = (s: Series, previous: ReducedDrawing | null, fixedMax?: number) => {
      const view = fullView(s);
      const slice = visibleSlice(s, view);
      return reducedDrawing(s, slice, view, scaleMax(s, slice, fixedMax), previous);
    };
    const cut = (s: Series, from: number, to: number): Series => ({
      times: Array.from(s.times).slice(from, to),
      values: Array.from(s.values).slice(from, to),
    });
    const first = draw(cut(series, 0, 2000), null);
    const nexts: [string, Series, number | undefined][] = [
      ["a new sample", cut(series, 0, 2001), undefined],
      ["a new sample and the oldest dropped", cut(series, 1, 2001), undefined],
      [
        "a higher peak, a scale in another power of two",
        { ...cut(series, 0, 2001), values: [...Array.from(cut(series, 0, 2000).values), 500] },
        undefined,
      ],
      ["a longer span, another grid", cut(series, 0, 2600), undefined],
      ["a fixed maximum", cut(series, 0, 2000), 100],
    ];
    for (const [, next, fixedMax] of nexts) {
      const kept = draw(next, first, fixedMax);
      const fresh = draw(next, null, fixedMax);
      expect(kept.transform).toBe(fresh.transform);
      expect(kept.area).toBe(fresh.area);
      expect(kept.pieces.map((p) => p.line)).toEqual(fresh.pieces.map((p) => p.line));
    }
    // A new sample leaves the pieces before the last as they were.
    const next = draw(cut(series, 0, 2001), first);
    expect(next.pieces.slice(0, -1).every((p, i) => p.line === first.pieces[i]?.line)).toBe(true);
  });
});

describe("gridWidth", () => {
  it.each([60_000, 3_598_000, 3_600_000, 21_600_000, 86_400_000, 1])(
    "for a %d ms view is at most a unit and over four fifths of one",
    (span) => {
      const unit = span / PLOT_WIDTH;
      const width = gridWidth({ start: T, end: T + span });
      expect(width).toBeLessThanOrEqual(unit);
      expect(width).toBeGreaterThan(0.8 * unit);
    },
  );

  it("stays the same while a full hour moves by a sample", () => {
    expect(gridWidth({ start: T, end: T + 3_598_000 })).toBe(
      gridWidth({ start: T + 2000, end: T + 3_600_000 }),
    );
  });
});

describe("gridKept", () => {
  it("keeps each column's first, lowest, highest and last point in time order", () => {
    // Ten points per column, swinging so the low and the high sit inside the column.
    const swing = [5, 9, 1, 7, 3, 8, 2, 6, 4, 5];
    const n = 700;
    const line: Series = {
      times: Array.from({ length: n }, (_, i) => i),
      values: Array.from({ length: n }, (_, i) => swing[i % 10] as number),
    };
    const kept = gridKept(line, { from: 0, to: n }, 10);
    expect(kept.slice(0, 8)).toEqual([0, 1, 2, 9, 10, 11, 12, 19]);
    expect(kept).toHaveLength(70 * 4);
    expect(kept.at(-1)).toBe(n - 1);
  });

  it("gives a lone point once, keeps the columns apart and reads only the slice", () => {
    const times = [...Array.from({ length: 800 }, (_, i) => i), 5000, 692_000];
    const values = [...Array.from({ length: 800 }, (_, i) => i), 3, 4];
    const line = { times, values };
    expect(gridKept(line, { from: 0, to: 802 }, 1000)).toEqual([0, 799, 800, 801]);
    expect(gridKept(line, { from: 10, to: 801 }, 1000)).toEqual([10, 799, 800]);
  });
});

describe("chartDrawing", () => {
  const line = walk(PLOT_WIDTH + 1, T, 2000);
  const view = fullView(line);

  it("draws a view of up to one point per unit as the exact path through every point", () => {
    const slice = { from: 1, to: PLOT_WIDTH + 1 };
    const every = Array.from({ length: PLOT_WIDTH }, (_, k) => k + 1);
    expect(chartDrawing(line, slice, view, 100, null)).toEqual({
      exact: chartPaths(line, every, view, 100),
      reduced: null,
    });
  });

  it("reduces a view with more points than units", () => {
    const drawn = chartDrawing(line, { from: 0, to: PLOT_WIDTH + 1 }, view, 100, null);
    expect(drawn.exact).toBeNull();
    expect(drawn.reduced?.pieces.length).toBeGreaterThan(0);
  });
});
