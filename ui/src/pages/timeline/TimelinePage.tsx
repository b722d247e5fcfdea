import { memo } from "preact/compat";
import { useEffect, useMemo, useState } from "preact/hooks";
import { Card } from "../../components/Card";
import { Page } from "../../components/Page";
import { Sparkline } from "../../components/Sparkline";
import { LikelyProcessList } from "../common/LikelyProcessList";
import type { TimelineEvent, TimelineInsight, TimelineSnapshot } from "../../recorder/timeline";
import { dateTimeText } from "../../format/date";
import { downloadFile } from "../../reports/download";
import { TIMELINE_EXPORTS, exportTimeline } from "../../reports/timelineExport";
import { CHARTS, RANGES, chartSeries } from "./series";
import { TimelineChart } from "./TimelineChart";
import "../../styles/controls.css";
import "../common/pages.css";
import "./timeline.css";

interface TimelinePageProps {
  snapshots: readonly TimelineSnapshot[];
  events: readonly TimelineEvent[];
  insights: readonly TimelineInsight[];
}

function SeverityPill({ severity }: { severity: string }) {
  return <span class={`analysis-pill analysis-pill-${severity}`}>{severity}</span>;
}

function EventDetails({ event }: { event: TimelineEvent | null }) {
  if (!event) return <p class="timeline-dim">Click an event marker to inspect it.</p>;
  return (
    <div class="timeline-event">
      <div class="timeline-event-title">{event.title}</div>
      <div class="timeline-event-meta">
        <span class="timeline-dim">{dateTimeText(event.timestamp)}</span>
        <SeverityPill severity={event.severity} />
      </div>
      <p>{event.explanation}</p>
      <div class="timeline-caption">Why it matters</div>
      <p>{event.whyItMatters}</p>
      <div class="timeline-caption">Likely processes</div>
      <LikelyProcessList
        processes={event.likelyProcesses}
        empty="No process snapshot was available for this marker."
        listClass="timeline-processes"
        emptyClass="timeline-dim"
      />
    </div>
  );
}

/**
 * The recorded history as five zoomable charts, the trend insights and one event's details.
 * Drawn again only when the timeline changes, not on every reading the frame draws.
 */
export const TimelinePage = memo(function TimelinePage({
  snapshots,
  events,
  insights,
}: TimelinePageProps) {
  const [range, setRange] = useState<number>(RANGES[0].ms);
  const [selected, setSelected] = useState<TimelineEvent | null>(null);
  const shown = selected ?? events.at(-1) ?? null;
  // With nothing chosen the last event is, and stays, the selection.
  useEffect(() => {
    if (!selected && shown) setSelected(shown);
  }, [selected, shown]);

  // Rebuilt only when the store or the range changes: a chart resets its view on new series.
  const series = useMemo(() => chartSeries(snapshots, Date.now() - range), [snapshots, range]);
  const rangeEvents = useMemo(() => {
    const since = Date.now() - range;
    return events.filter((e) => e.timestamp >= since);
  }, [events, range]);

  const actions = (
    <div class="page-actions">
      {RANGES.map((r) => (
        <button
          key={r.label}
          type="button"
          class={r.ms === range ? "chip chip-active" : "chip"}
          aria-pressed={r.ms === range}
          onClick={() => {
            setRange(r.ms);
          }}
        >
          {r.label}
        </button>
      ))}
      {TIMELINE_EXPORTS.map((x) => (
        <button
          key={x.label}
          type="button"
          class="btn"
          onClick={() => {
            downloadFile(
              x.file,
              x.mediaType,
              exportTimeline(x.format, snapshots, events, insights),
            );
          }}
        >
          {x.label}
        </button>
      ))}
    </div>
  );

  return (
    <Page
      title="Performance Timeline"
      subtitle="See when CPU, memory, disk, network, and health changed over time."
      width={1220}
      action={actions}
    >
      <div class="timeline-summary">
        <Card title="Selected CPU">
          <Sparkline values={series[0]?.values ?? []} max={100} color="var(--accent)" />
        </Card>
        <Card title="Selected RAM">
          <Sparkline values={series[1]?.values ?? []} max={100} color="var(--purple)" />
        </Card>
        <Card title="Markers" value={rangeEvents.length} detail="events in selected range" />
      </div>

      <div class="timeline-layout">
        <div class="timeline-charts">
          {CHARTS.map((layout, i) => (
            <TimelineChart
              key={layout.field}
              layout={layout}
              series={series[i] ?? { times: [], values: [] }}
              events={rangeEvents}
              selectedId={shown?.id ?? null}
              onSelect={setSelected}
            />
          ))}
        </div>
        <aside class="timeline-side">
          <Card title="Trend Analysis">
            <ul class="timeline-insights">
              {insights.map((insight) => (
                <li key={insight.id}>
                  <SeverityPill severity={insight.severity} />
                  <div>
                    <div class="timeline-insight-title">{insight.title}</div>
                    <div class="timeline-dim">{insight.summary}</div>
                  </div>
                </li>
              ))}
            </ul>
          </Card>
          <Card title="Event Details">
            <EventDetails event={shown} />
          </Card>
        </aside>
      </div>
    </Page>
  );
});
