import { useLayoutEffect, useState } from "preact/hooks";
import type { RefObject } from "preact";

function boxInView(element: Element): boolean {
  const box = element.getBoundingClientRect();
  // No box yet (a document without layout): count it in view rather than leave it blank.
  if (box.width === 0 && box.height === 0) return true;
  return box.bottom > 0 && box.top < window.innerHeight;
}

/**
 * Whether an element is inside the window: known before its first frame is painted, so what is
 * in view is drawn at once, and followed as the page scrolls or the window resizes. Where the
 * document cannot tell (no observer), everything is in view.
 */
export function useInView(ref: RefObject<Element | null>): boolean {
  // Out of view until measured: a chart below the fold costs nothing when the page opens.
  const [inView, setInView] = useState(typeof IntersectionObserver === "undefined");
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element || typeof IntersectionObserver === "undefined") return;
    setInView(boxInView(element));
    const observer = new IntersectionObserver((entries) => {
      const last = entries.at(-1);
      if (last) setInView(last.isIntersecting);
    });
    observer.observe(element);
    return () => {
      observer.disconnect();
    };
  }, [ref]);
  return inView;
}
