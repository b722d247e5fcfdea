import type { LiveStatus } from "../client/types";
import "./statusBadge.css";

const LABELS: Record<LiveStatus, string> = {
  healthy: "Healthy",
  pressure: "Under Pressure",
  slowdown: "Slowdown Detected",
};

/** The live status as a coloured pill with a dot. */
export function StatusBadge({ status }: { status: LiveStatus }) {
  return (
    <span class={`status-badge status-${status}`}>
      <span class="status-dot" />
      {LABELS[status]}
    </span>
  );
}
