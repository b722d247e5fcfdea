import { memo } from "preact/compat";
import { useLayoutEffect, useRef } from "preact/hooks";
import { SPARKLINE_HEIGHT, columnsFor, sameSparkline, sparklinePoints } from "./sparkline";
import { FRAME_MS, afterFrame } from "./afterFrame";
import { drawSparkline } from "./sparklineDrawing";
import "./sparkline.css";

export interface SparklineProps {
  values: ArrayLike<number>;
  max?: number;
  color: string;
  height?: number;
}

interface Drawing {
  values: ArrayLike<number>;
  max: number | undefined;
  height: number;
}

// Paints on a canvas rather than in SVG: a new SVG shape has to be laid out, and the web view
// lays out the whole page when two of them change at once (every sample changes several), then
// repaints every card on the way. A canvas is only repainted.
function paint(canvas: HTMLCanvasElement, { values, max, height }: Drawing): void {
  const pen = canvas.getContext("2d");
  const ratio = window.devicePixelRatio || 1;
  const width = Math.round(canvas.clientWidth * ratio);
  const points = sparklinePoints(values, height, max, columnsFor(width));
  if (!pen || !points) return;
  const high = Math.round(height * ratio);
  // Setting a size clears the canvas, even the same size.
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== high) canvas.height = high;
  // The colour may be a var(); the canvas's own colour style resolves it.
  drawSparkline(
    pen,
    points,
    height,
    { width, height: high, ratio },
    getComputedStyle(canvas).color,
  );
}

// Sparklines are painted from the frame after the one that shows the page's change, and at
// most three a frame. The web view paints a frame of more than ten separate changed areas as
// one rectangle around them all, with the cards and text in between; a sample's figures and six
// sparklines make more than ten, three rectangles never do.
const PER_FRAME = 3;
const waiting = new Map<HTMLCanvasElement, () => Drawing>();
let frameAsked = false;

function paintSome(): void {
  let painted = 0;
  for (const [canvas, latest] of waiting) {
    if (painted === PER_FRAME) break;
    waiting.delete(canvas);
    paint(canvas, latest());
    painted += 1;
  }
  if (waiting.size > 0) afterFrame(paintSome);
  else frameAsked = false;
}

function paintSoon(canvas: HTMLCanvasElement, drawing: () => Drawing): void {
  waiting.set(canvas, drawing);
  if (frameAsked) return;
  frameAsked = true;
  afterFrame(paintSome, 2 * FRAME_MS);
}

/**
 * A filled line chart of the values, stretched to the container's width. Drawn again only when
 * what it shows changed (the page hands it a fresh list on every drawing) or its width did.
 */
export const Sparkline = memo(function Sparkline({
  values,
  max,
  color,
  height = SPARKLINE_HEIGHT,
}: SparklineProps) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const drawing = useRef<Drawing>({ values, max, height });
  drawing.current = { values, max, height };
  const drawn = values.length >= 2;

  useLayoutEffect(() => {
    if (canvas.current) paintSoon(canvas.current, () => drawing.current);
  });

  useLayoutEffect(() => {
    const element = canvas.current;
    if (!element || typeof ResizeObserver === "undefined") return undefined;
    const observer = new ResizeObserver(() => {
      paintSoon(element, () => drawing.current);
    });
    observer.observe(element);
    return () => {
      observer.disconnect();
    };
  }, [drawn]);

  if (!drawn) {
    return <div class="sparkline-empty" style={{ height: `${height}px` }} aria-hidden="true" />;
  }
  return (
    <canvas
      ref={canvas}
      class="sparkline"
      style={{ height: `${height}px`, color }}
      aria-hidden="true"
    />
  );
}, sameSparkline);
