import type { BackendClient } from "./client/client";
import type { LiveMetrics } from "./client/types";

/**
 * Asks for the first live reading at once and hands that same answer to the first
 * `fetchMetrics` call. The metrics poller starts once the page is built; this way the
 * reading's round trip to the backend overlaps with building it instead of following it.
 */
export function withFirstReadingSent(client: BackendClient): BackendClient {
  let first: Promise<LiveMetrics> | null = client.fetchMetrics();
  // The caller that takes it handles a failure; until then it is not an unhandled one.
  first.catch(() => undefined);
  return {
    ...client,
    fetchMetrics: () => {
      const answer = first ?? client.fetchMetrics();
      first = null;
      return answer;
    },
  };
}
