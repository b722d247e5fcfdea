import { expect, type Locator } from "@playwright/test";

/**
 * Waits until the sparkline canvas shows a line from its left edge to its right edge: opaque
 * pixels (the line, not the faint fill under it) in its first and its last column.
 */
export async function expectDrawnLine(sparkline: Locator, timeout = 10_000): Promise<void> {
  await expect
    .poll(
      () =>
        sparkline.evaluate((canvas: HTMLCanvasElement) => {
          const { width, height } = canvas;
          const pen = canvas.getContext("2d");
          if (!pen || width < 2 || height < 2) return false;
          const pixels = pen.getImageData(0, 0, width, height).data;
          const inked = (x: number) => {
            for (let y = 0; y < height; y++)
              if ((pixels[(y * width + x) * 4 + 3] ?? 0) > 128) return true;
            return false;
          };
          return inked(0) && inked(width - 1);
        }),
      { timeout },
    )
    .toBe(true);
}
