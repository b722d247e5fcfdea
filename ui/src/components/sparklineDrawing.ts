import { SPARKLINE_WIDTH } from "./sparkline";

/** The members of a canvas's 2D context a sparkline draws with. */
export type SparklinePen = Pick<
  CanvasRenderingContext2D,
  | "setTransform"
  | "clearRect"
  | "beginPath"
  | "moveTo"
  | "lineTo"
  | "closePath"
  | "fill"
  | "stroke"
  | "fillStyle"
  | "strokeStyle"
  | "globalAlpha"
  | "lineWidth"
  | "lineJoin"
>;

/** A canvas's size in its own pixels, and how many of them make one CSS pixel. */
export interface PenArea {
  width: number;
  height: number;
  ratio: number;
}

function trace(pen: SparklinePen, points: readonly number[], sx: number, sy: number): void {
  for (let k = 0; k + 1 < points.length; k += 2) {
    pen.lineTo((points[k] as number) * sx, (points[k + 1] as number) * sy);
  }
}

/**
 * Draws a sparkline's points (x and y in turn, in its 160-unit-wide box `boxHeight` high)
 * stretched over the whole canvas: the shape from the bottom left through the points to the
 * bottom right filled in `color` at opacity 0.12, then the line through the points in `color`,
 * 1.8 CSS pixels wide with rounded joins.
 */
export function drawSparkline(
  pen: SparklinePen,
  points: readonly number[],
  boxHeight: number,
  area: PenArea,
  color: string,
): void {
  const sx = area.width / SPARKLINE_WIDTH;
  const sy = area.height / boxHeight;
  pen.setTransform(1, 0, 0, 1, 0, 0);
  pen.clearRect(0, 0, area.width, area.height);

  pen.beginPath();
  pen.moveTo(0, area.height);
  trace(pen, points, sx, sy);
  pen.lineTo(area.width, area.height);
  pen.closePath();
  pen.globalAlpha = 0.12;
  pen.fillStyle = color;
  pen.fill();

  // lineTo on an empty path starts it, so the line needs no separate first point.
  pen.beginPath();
  trace(pen, points, sx, sy);
  pen.globalAlpha = 1;
  pen.strokeStyle = color;
  pen.lineWidth = 1.8 * area.ratio;
  pen.lineJoin = "round";
  pen.stroke();
}
