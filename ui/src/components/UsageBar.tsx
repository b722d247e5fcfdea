import { usageBarColor, usageBarFill } from "./usageBar";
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
        style={{
          transform: `translateX(${String(usageBarFill(pct) - 100)}%)`,
          background: usageBarColor(pct, color),
        }}
      />
    </div>
  );
}
