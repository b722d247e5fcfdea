import type { LiveStatus } from "../../client/types";

export const STATUS_MESSAGES: Record<LiveStatus, string> = {
  healthy: "Everything looks good. Your PC has plenty of headroom right now.",
  pressure:
    "Your PC is working hard. A few apps are using a lot of resources — things may feel a little less snappy.",
  slowdown:
    "Something is slowing your PC down. Open the Processes page to see what's using the most resources.",
};
