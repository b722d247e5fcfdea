import { describe, expect, it } from "vitest";
import { recordingPen } from "../testing/recordingPen";
import { drawSparkline } from "./sparklineDrawing";

describe("drawSparkline", () => {
  it("fills the shape under the line at 0.12, then strokes the line 1.8 CSS pixels wide", () => {
    const pen = recordingPen();
    // A 320 × 44 CSS-pixel canvas at two pixels per CSS pixel: the 160 × 44 box doubled.
    drawSparkline(pen, [0, 42, 80, 2, 160, 22], 44, { width: 640, height: 88, ratio: 2 }, "red");
    expect(pen.strokes).toEqual([
      {
        kind: "fill",
        path: [
          [0, 88],
          [0, 84],
          [320, 4],
          [640, 44],
          [640, 88],
        ],
        closed: true,
        style: "red",
        alpha: 0.12,
        lineWidth: expect.any(Number) as number,
        lineJoin: expect.any(String) as string,
      },
      {
        kind: "stroke",
        path: [
          [0, 84],
          [320, 4],
          [640, 44],
        ],
        closed: false,
        style: "red",
        alpha: 1,
        lineWidth: 3.6,
        lineJoin: "round",
      },
    ]);
  });

  it("stretches the box to the canvas without keeping its proportions, clearing the last drawing", () => {
    const pen = recordingPen();
    drawSparkline(pen, [0, 2, 160, 32], 34, { width: 400, height: 34, ratio: 1 }, "red");
    drawSparkline(pen, [0, 32, 160, 2], 34, { width: 100, height: 34, ratio: 1 }, "blue");
    expect(pen.clears).toBe(2);
    expect(pen.strokes.map((s) => [s.kind, s.style, s.path])).toEqual([
      [
        "fill",
        "blue",
        [
          [0, 34],
          [0, 32],
          [100, 2],
          [100, 34],
        ],
      ],
      [
        "stroke",
        "blue",
        [
          [0, 32],
          [100, 2],
        ],
      ],
    ]);
  });
});
