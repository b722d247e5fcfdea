import { useLayoutEffect, useState } from "preact/hooks";
import type { RefObject } from "preact";

const observable = typeof IntersectionObserver !== "undefined";

function boxInWindow(element: Element): boolean {
  const box = element.getBoundingClientRect();
  // No box yet (a document without layout): count it in the window rather than leave it blank.
  if (box.width === 0 && box.height === 0) return true;
  return box.bottom > 0 && box.top < window.innerHeight;
}

/**
 * Whether an element is inside the window: known before its first frame is painted, so what is
 * in the window is drawn at once, and followed as the page scrolls or the window resizes. Where
 * the document cannot tell (no observer), everything is in the window.
 */
export function useInWindow(ref: RefObject<Element | null>): boolean {
  // Outside until measured: a chart below the fold costs nothing when the page opens.
  const [inWindow, setInWindow] = useState(!observable);
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element || !observable) return;
    setInWindow(boxInWindow(element));
    const observer = new IntersectionObserver((entries) => {
      const last = entries.at(-1);
      if (last) setInWindow(last.isIntersecting);
    });
    observer.observe(element);
    return () => {
      observer.disconnect();
    };
  }, [ref]);
  return inWindow;
}
