import type { SparklinePen } from "../components/sparklineDrawing";

/** What a recording pen was asked to do: each filled or stroked path, with its style then. */
export interface PenStroke {
  kind: "fill" | "stroke";
  path: [number, number][];
  closed: boolean;
  style: string;
  alpha: number;
  lineWidth: number;
  lineJoin: string;
}

/** A 2D context stand-in that keeps the paths it fills and strokes, for tests without a canvas. */
export function recordingPen(): SparklinePen & { strokes: PenStroke[]; clears: number } {
  let path: [number, number][] = [];
  let closed = false;
  const pen = {
    strokes: [] as PenStroke[],
    clears: 0,
    fillStyle: "",
    strokeStyle: "",
    globalAlpha: 1,
    lineWidth: 1,
    lineJoin: "miter" as CanvasLineJoin,
    setTransform: () => undefined,
    clearRect: () => {
      pen.strokes = [];
      pen.clears += 1;
    },
    beginPath: () => {
      path = [];
      closed = false;
    },
    moveTo: (x: number, y: number) => {
      path.push([x, y]);
    },
    lineTo: (x: number, y: number) => {
      path.push([x, y]);
    },
    closePath: () => {
      closed = true;
    },
    fill: () => {
      pen.strokes.push(record("fill", pen.fillStyle));
    },
    stroke: () => {
      pen.strokes.push(record("stroke", pen.strokeStyle));
    },
  };
  function record(kind: PenStroke["kind"], style: string): PenStroke {
    const { globalAlpha: alpha, lineWidth, lineJoin } = pen;
    return { kind, path: [...path], closed, style, alpha, lineWidth, lineJoin };
  }
  return pen;
}
