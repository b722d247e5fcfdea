// The first open of the Timeline page in a run would be the first run of its code, which the
// engine compiles function by function as each is first called: with a full store that open
// missed its frame, where every later one made it. So once the stored timeline is in, the page is
// drawn once into an element outside the document and thrown away. Nothing is laid out, painted
// or stored; the first open finds the code compiled and the last hour's columns built.

import { render } from "preact";
import type { TimelineState } from "../../recorder/recorder";
import { TimelinePage } from "./TimelinePage";

// The longest the warm-up waits for a moment with nothing else to do.
const IDLE_WAIT_MS = 2000;

/** Draws the Timeline page of `state` out of sight, charts and all, and removes it again. */
function warmUpTimelinePage(state: TimelineState): void {
  const box = document.createElement("div");
  render(
    <TimelinePage snapshots={state.snapshots} events={state.events} insights={state.insights} />,
    box,
  );
  // A task later: the charts draw in the page's second pass, once they know they are shown.
  setTimeout(() => {
    render(null, box);
  }, 0);
}

/** Warms the page up on the state `latest` gives in the page's next idle moment. */
export function warmUpWhenIdle(latest: () => TimelineState): void {
  const warm = () => {
    warmUpTimelinePage(latest());
  };
  if (typeof requestIdleCallback === "function") {
    requestIdleCallback(warm, { timeout: IDLE_WAIT_MS });
  } else {
    setTimeout(warm, IDLE_WAIT_MS);
  }
}
