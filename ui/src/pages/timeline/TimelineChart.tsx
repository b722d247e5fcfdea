import { memo } from "preact/compat";
import { useMemo, useRef, useState } from "preact/hooks";
import { clockTime } from "../../format/date";
import { fixed } from "../../format/number";
import type { TimelineEvent } from "../../recorder/timeline";
import {
  AXES,
  CHART_HEIGHT,
  CHART_WIDTH,
  MARKER_DOT_Y,
  MARKER_TOP,
  VIEW_CONTROLS,
  applyViewAction,
  fullRange,
  inView,
  nearestIndex,
  scaleMax,
  visibleSlice,
  xOf,
  yOf,
  type Series,
  type TimeRange,
  type ViewAction,
} from "./chart";
import { useInWindow } from "../../components/inWindow";
import { chartDrawing, type ChartDrawing } from "./reduced";
import type { ChartLayout } from "./series";

interface TimelineChartProps {
  layout: ChartLayout;
  series: Series;
  events: readonly TimelineEvent[];
  selectedId: string | null;
  onSelect: (event: TimelineEvent) => void;
}

// Positions in the drawing box as shares of the drawn card, for the parts drawn as HTML so
// that they stay round when the box is stretched.
const left = (x: number) => `${(x / CHART_WIDTH) * 100}%`;
const top = (y: number) => `${(y / CHART_HEIGHT) * 100}%`;

/**
 * One zoomable line chart of a timeline series with its event markers. Drawn again only when
 * its inputs change: the page is drawn on every reading, the series only on a new sample.
 */
export const TimelineChart = memo(function TimelineChart({
  layout,
  series,
  events,
  selectedId,
  onSelect,
}: TimelineChartProps) {
  const full = useMemo(() => fullRange(series, Date.now()), [series]);
  // The view and the hover belong to the series they were made on; a new series resets both.
  const [zoom, setZoom] = useState<{ of: Series; view: TimeRange } | null>(null);
  const [hover, setHover] = useState<{ of: Series; index: number } | null>(null);
  const view = zoom?.of === series ? zoom.view : full;
  const hovered = hover?.of === series ? hover.index : -1;

  const slice = visibleSlice(series, view);
  const visible = slice.to - slice.from;
  const max = scaleMax(series, slice, layout.max);
  // A chart out of the window keeps what it last drew and draws again when it comes into view.
  const card = useRef<HTMLElement>(null);
  const inWindow = useInWindow(card);
  const last = useRef<ChartDrawing | null>(null);
  const drawing = useMemo(() => {
    if (!inWindow) return last.current;
    // A reduced drawing's pieces are kept for the next, which takes those that stay the same.
    last.current = chartDrawing(series, slice, view, max, last.current?.reduced ?? null);
    return last.current;
  }, [inWindow, series, slice.from, slice.to, view, max]);
  const markers = inView(events, view);

  const act = (action: ViewAction) => {
    setZoom({ of: series, view: applyViewAction(action, view, full) });
  };
  const onPointerMove = (e: PointerEvent) => {
    if (visible === 0) return;
    const box = (e.currentTarget as HTMLElement).getBoundingClientRect();
    const fraction = box.width > 0 ? (e.clientX - box.left) / box.width : 0;
    setHover({ of: series, index: nearestIndex(series, slice, view, fraction) });
  };

  const hoverX = hovered >= 0 ? xOf(series.times[hovered] as number, view) : 0;
  const hoverY = hovered >= 0 ? yOf(series.values[hovered] as number, max) : 0;

  return (
    <section ref={card} class="card timeline-chart">
      <div class="timeline-chart-header">
        <div class="card-title">{layout.title}</div>
        <div class="timeline-chart-span">
          {clockTime(view.start)} - {clockTime(view.end)}
        </div>
        <div class="timeline-chart-controls">
          {VIEW_CONTROLS.map((control) => (
            <button
              key={control.action}
              type="button"
              class="btn timeline-view-button"
              title={control.tooltip}
              aria-label={control.tooltip}
              onClick={() => {
                act(control.action);
              }}
            >
              {control.label}
            </button>
          ))}
        </div>
      </div>
      {visible < 2 ? (
        <div class="timeline-chart-empty">Timeline data appears after a few samples.</div>
      ) : (
        <div
          class="timeline-chart-area"
          onPointerMove={onPointerMove}
          onPointerLeave={() => {
            setHover(null);
          }}
        >
          <svg
            viewBox={`0 0 ${CHART_WIDTH} ${CHART_HEIGHT}`}
            preserveAspectRatio="none"
            width="100%"
            height={CHART_HEIGHT}
            style={{ color: layout.color }}
            aria-hidden="true"
          >
            <line {...AXES.baseline} class="timeline-axis" />
            <line {...AXES.vertical} class="timeline-axis" />
            {drawing?.exact && (
              <>
                <path d={drawing.exact.area} class="timeline-area" />
                <path d={drawing.exact.line} class="timeline-line" />
              </>
            )}
            {drawing?.reduced && (
              <g transform={drawing.reduced.transform}>
                <path d={drawing.reduced.area} class="timeline-area" />
                {drawing.reduced.pieces.map((piece) => (
                  <path key={piece.slot} d={piece.line} class="timeline-line" />
                ))}
              </g>
            )}
            {markers.map((event) => {
              const x = xOf(event.timestamp, view);
              return (
                <line
                  key={event.id}
                  x1={x}
                  x2={x}
                  y1={MARKER_TOP}
                  y2={AXES.baseline.y1}
                  class={
                    event.id === selectedId
                      ? "timeline-marker-line selected"
                      : "timeline-marker-line"
                  }
                />
              );
            })}
            {hovered >= 0 && (
              <line
                x1={hoverX}
                x2={hoverX}
                y1={MARKER_TOP}
                y2={AXES.baseline.y1}
                class="timeline-hover-line"
              />
            )}
          </svg>
          {markers.map((event) => {
            const selected = event.id === selectedId;
            return (
              <button
                key={event.id}
                type="button"
                class={selected ? "timeline-marker selected" : "timeline-marker"}
                style={{ left: left(xOf(event.timestamp, view)), top: top(MARKER_DOT_Y) }}
                title={event.title}
                aria-label={event.title}
                aria-pressed={selected}
                onClick={() => {
                  onSelect(event);
                }}
              />
            );
          })}
          {hovered >= 0 && (
            <>
              <span class="timeline-hover-dot" style={{ left: left(hoverX), top: top(hoverY) }} />
              <div class="timeline-tooltip">
                <div class="timeline-tooltip-value">
                  {fixed(series.values[hovered] as number, 1)}
                  {layout.suffix}
                </div>
                <div>{new Date(series.times[hovered] as number).toLocaleTimeString()}</div>
              </div>
            </>
          )}
        </div>
      )}
    </section>
  );
});
