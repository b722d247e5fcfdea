import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import { barGlides, type GlidingBar } from "./glide";
import { usageBarColor, usageBarFill, usageBarTransform } from "./usageBar";
import "./usageBar.css";

interface UsageBarProps {
  pct: number;
  color?: string;
}

/** A horizontal bar for a percentage; its fill glides to each new figure. */
export function UsageBar({ pct, color }: UsageBarProps) {
  const fill = useRef<HTMLDivElement>(null);
  const [bar] = useState<GlidingBar>(() => ({
    draw(position) {
      if (fill.current) fill.current.style.transform = usageBarTransform(position);
    },
  }));
  const filled = usageBarFill(pct);
  useLayoutEffect(() => {
    barGlides.move(bar, filled);
  }, [bar, filled]);
  useEffect(
    () => () => {
      barGlides.stop(bar);
    },
    [bar],
  );
  return (
    <div class="usage-bar">
      <div
        ref={fill}
        class="usage-bar-fill"
        style={{ backgroundColor: usageBarColor(pct, color) }}
      />
    </div>
  );
}
