import { memo } from "preact/compat";
import { SPARKLINE_HEIGHT, SPARKLINE_WIDTH, sameSparkline, sparklineGeometry } from "./sparkline";
import "./sparkline.css";

export interface SparklineProps {
  values: ArrayLike<number>;
  max?: number;
  color: string;
  height?: number;
}

/**
 * A filled line chart of the values, stretched to the container's width. Drawn again only when
 * what it shows changed: the page hands it a fresh list on every drawing.
 */
export const Sparkline = memo(function Sparkline({
  values,
  max,
  color,
  height = SPARKLINE_HEIGHT,
}: SparklineProps) {
  const geometry = sparklineGeometry(values, height, max);
  if (!geometry) {
    return <div class="sparkline-empty" style={{ height: `${height}px` }} aria-hidden="true" />;
  }
  return (
    <svg
      class="sparkline"
      viewBox={`0 0 ${SPARKLINE_WIDTH} ${height}`}
      preserveAspectRatio="none"
      width="100%"
      height={height}
      aria-hidden="true"
    >
      <polygon points={geometry.area} style={{ fill: color, fillOpacity: 0.12, stroke: "none" }} />
      <polyline
        points={geometry.line}
        style={{ fill: "none", stroke: color }}
        stroke-width="1.8"
        stroke-linejoin="round"
        vector-effect="non-scaling-stroke"
      />
    </svg>
  );
}, sameSparkline);
