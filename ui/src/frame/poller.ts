/**
 * Fetches at once and then every `periodMs`, without waiting for slow answers; answers are
 * applied as they arrive. The returned stop function cancels the timer and drops every answer
 * that arrives after it.
 */
export function startPoller<T>(
  fetch: () => Promise<T>,
  periodMs: number,
  onAnswer: (answer: T) => void,
): () => void {
  let live = true;
  const tick = () => {
    fetch().then(
      (answer) => {
        if (live) onAnswer(answer);
      },
      () => undefined,
    );
  };
  tick();
  const timer = setInterval(tick, periodMs);
  return () => {
    live = false;
    clearInterval(timer);
  };
}
