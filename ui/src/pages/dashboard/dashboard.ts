import type { LiveStatus } from "../../client/types";
import type { TimelineSnapshot } from "../../recorder/timeline";

export const STATUS_MESSAGES: Record<LiveStatus, string> = {
  healthy: "Everything looks good. Your PC has plenty of headroom right now.",
  pressure:
    "Your PC is working hard. A few apps are using a lot of resources — things may feel a little less snappy.",
  slowdown:
    "Something is slowing your PC down. Open the Processes page to see what's using the most resources.",
};

const HOUR_MS = 3_600_000;

/** The snapshots of the last hour before `now`. */
export function lastHourSnapshots(
  snapshots: readonly TimelineSnapshot[],
  now: number,
): TimelineSnapshot[] {
  return snapshots.filter((s) => s.timestamp >= now - HOUR_MS);
}
