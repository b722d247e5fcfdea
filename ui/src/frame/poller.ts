/**
 * Fetches at once and then every `periodMs`, without waiting for slow answers; answers and
 * failures are handed on as they arrive. The returned stop function cancels the timer and
 * drops everything that arrives after it.
 */
export function startPoller<T>(
  fetch: () => Promise<T>,
  periodMs: number,
  onAnswer: (answer: T) => void,
  onFailure: (failure: unknown) => void = () => undefined,
): () => void {
  let live = true;
  const tick = () => {
    fetch().then(
      (answer) => {
        if (live) onAnswer(answer);
      },
      (failure: unknown) => {
        if (live) onFailure(failure);
      },
    );
  };
  tick();
  const timer = setInterval(tick, periodMs);
  return () => {
    live = false;
    clearInterval(timer);
  };
}
