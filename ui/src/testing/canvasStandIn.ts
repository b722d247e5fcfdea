import { fixed } from "../format/number";
import { recordingPen } from "./recordingPen";

type Pen = ReturnType<typeof recordingPen>;

/**
 * Gives every canvas a recording pen and a CSS width of 160 pixels (one per unit of a
 * sparkline's box), for test documents that draw nothing. `restore` takes both away.
 */
export function standInCanvases(): {
  penOf: (canvas: Element | null) => Pen | undefined;
  restore: () => void;
} {
  const pens = new WeakMap<Element, Pen>();
  const proto = HTMLCanvasElement.prototype as unknown as Record<string, unknown>;
  const getContext = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, "getContext");
  Object.defineProperty(HTMLCanvasElement.prototype, "getContext", {
    configurable: true,
    value(this: HTMLCanvasElement) {
      let pen = pens.get(this);
      if (!pen) {
        pen = recordingPen();
        pens.set(this, pen);
      }
      return pen;
    },
  });
  Object.defineProperty(HTMLCanvasElement.prototype, "clientWidth", {
    configurable: true,
    get: () => 160,
  });
  return {
    penOf: (canvas) => (canvas ? pens.get(canvas) : undefined),
    restore: () => {
      if (getContext) Object.defineProperty(HTMLCanvasElement.prototype, "getContext", getContext);
      else delete proto.getContext;
      delete proto.clientWidth;
    },
  };
}

/** The line last stroked on a stand-in canvas of a sparkline, as "x,y x,y …" to one decimal. */
export function strokedLine(pen: Pen | undefined): string | undefined {
  const line = pen?.strokes.filter((s) => s.kind === "stroke").at(-1);
  return line?.path.map(([x, y]) => `${fixed(x, 1)},${fixed(y, 1)}`).join(" ");
}
