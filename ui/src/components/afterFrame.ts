/**
 * Later drawing of the page's own (sparklines, bar glide steps) on a timer, not on animation
 * frames: every animation-frame request starts the web view's display clock, which then wakes
 * both of its processes some sixty times a second for a while after; on the idle Dashboard that
 * was a tenth of the window's cost. A frame's length apart, each drawing still lands in a frame
 * of its own.
 */
export const FRAME_MS = 16;

// Like an animation frame, nothing is drawn while the page is hidden: the callback waits until
// it is shown again.
function whenShown(callback: () => void): void {
  if (document.visibilityState !== "hidden") {
    callback();
    return;
  }
  const shown = () => {
    if (document.visibilityState === "hidden") return;
    document.removeEventListener("visibilitychange", shown);
    callback();
  };
  document.addEventListener("visibilitychange", shown);
}

/** Runs `callback` a frame from now, or `afterMs` if that is longer, once the page is shown. */
export function afterFrame(callback: () => void, afterMs = 0): void {
  setTimeout(
    () => {
      whenShown(callback);
    },
    Math.max(afterMs, FRAME_MS),
  );
}
