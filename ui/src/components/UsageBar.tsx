import { clampPercent, usageBarColor } from "./usageBar";
import "./usageBar.css";

interface UsageBarProps {
  pct: number;
  color?: string;
}

/** A horizontal bar for a percentage. */
export function UsageBar({ pct, color }: UsageBarProps) {
  return (
    <div class="usage-bar">
      <div
        class="usage-bar-fill"
        style={{ width: `${clampPercent(pct)}%`, background: usageBarColor(pct, color) }}
      />
    </div>
  );
}
