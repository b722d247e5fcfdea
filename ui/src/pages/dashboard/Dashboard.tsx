import { ramPercent } from "../../client/ram";
import type { AnalysisResult, LiveMetrics } from "../../client/types";
import { Card } from "../../components/Card";
import { Page, PageWaiting } from "../../components/Page";
import { ReadFailure } from "../../components/ReadFailure";
import { Sparkline } from "../../components/Sparkline";
import { StatusBadge } from "../../components/StatusBadge";
import { UsageBar } from "../../components/UsageBar";
import type { MetricsHistory } from "../../frame/metricsHistory";
import { fixed } from "../../format/number";
import { scoreLabel } from "../../format/score";
import {
  eventLabel,
  HOUR_MS,
  type TimelineEvent,
  type TimelineSnapshot,
} from "../../recorder/timeline";
import type { CheckupSummary } from "../../reports/checkup/history";
import { recentReplayEvents } from "../../reports/replay";
import { chartSeries } from "../timeline/series";
import { STATUS_MESSAGES } from "./dashboard";
import "../../styles/controls.css";
import "./dashboard.css";

interface DashboardProps {
  metrics: LiveMetrics | null;
  metricsFailure: string | null;
  history: MetricsHistory;
  analysis: AnalysisResult | null;
  analysisFailure: string | null;
  timelineSnapshots: readonly TimelineSnapshot[];
  timelineEvents: readonly TimelineEvent[];
  checkup: CheckupSummary | null;
  onViewAnalysis: () => void;
  onViewTimeline: () => void;
  onOpenReplay: (eventId: string) => void;
  onStartCheckup: () => void;
}

function Score({ score, label }: { score: number; label: string }) {
  return (
    <div class="dash-score">
      <span class="dash-score-value">{score}</span>
      <span class="dash-score-label">{label}</span>
    </div>
  );
}

function PrimaryButton(props: { label: string; onClick: () => void; disabled?: boolean }) {
  return (
    <button
      type="button"
      class="btn btn-primary dash-action"
      disabled={props.disabled}
      onClick={props.onClick}
    >
      {props.label}
    </button>
  );
}

export function Dashboard(props: DashboardProps) {
  const { metrics, history, analysis, checkup } = props;
  const failures = (
    <>
      <ReadFailure what="live metrics" failure={props.metricsFailure} />
      <ReadFailure what="the analysis" failure={props.analysisFailure} />
    </>
  );
  if (!metrics) {
    return (
      <PageWaiting title="Dashboard" line="Reading system activity…">
        {failures}
      </PageWaiting>
    );
  }

  const ramPct = ramPercent(metrics.ram);
  // The Timeline page's columns, which follow the store by each sample's change: the hour's
  // values are cut from them, not copied out of the store on every drawing (twice a sample).
  const [cpuHour, ramHour] = chartSeries(props.timelineSnapshots, Date.now() - HOUR_MS);
  const events = recentReplayEvents(props.timelineEvents, 3);
  const firstEvent = events[0];
  const { gpu } = metrics;

  return (
    <Page title="Dashboard" subtitle="A live overview of how your PC is doing.">
      {failures}
      <div class="card status-card">
        <StatusBadge status={metrics.status} />
        <span class="status-message">{STATUS_MESSAGES[metrics.status]}</span>
      </div>

      <div class="card-grid">
        <Card
          title="Performance Analysis"
          class="dash-stack"
          value={
            analysis ? (
              <Score score={analysis.healthScore} label={scoreLabel(analysis.healthScore)} />
            ) : undefined
          }
          detail={
            analysis
              ? (analysis.issues[0]?.title ?? "No specific slowdown detected.")
              : "Analyzing system state…"
          }
        >
          <PrimaryButton label="View Full Analysis" onClick={props.onViewAnalysis} />
        </Card>

        <Card
          title="CPU"
          class="dash-live"
          value={`${fixed(metrics.cpu, 0)}%`}
          detail="Processor usage"
        >
          <UsageBar pct={metrics.cpu} />
          <Sparkline values={history.cpu} max={100} color="var(--accent)" />
        </Card>

        <Card
          title="PC Checkup"
          class="dash-stack"
          value={checkup ? <Score score={checkup.score} label={checkup.label} /> : undefined}
          detail={
            checkup
              ? `Last run ${checkup.date}`
              : "No checkup has been run yet. Start one for a complete health report."
          }
        >
          <PrimaryButton label="Start Checkup" onClick={props.onStartCheckup} />
        </Card>

        <Card title="Performance Timeline" class="dash-stack" detail="Last hour">
          <div class="dash-graph">
            <div class="dash-graph-label">CPU</div>
            <Sparkline values={cpuHour?.values ?? []} max={100} color="var(--accent)" height={34} />
          </div>
          <div class="dash-graph">
            <div class="dash-graph-label">RAM</div>
            <Sparkline values={ramHour?.values ?? []} max={100} color="var(--purple)" height={34} />
          </div>
          <PrimaryButton label="Open Timeline" onClick={props.onViewTimeline} />
        </Card>

        <Card
          title="Recent Performance Events"
          class="dash-stack"
          detail={
            firstEvent
              ? undefined
              : "No significant recorder events yet. Orvane will save a replay when a slowdown marker appears."
          }
        >
          {events.length > 0 && (
            <div class="dash-events">
              {events.map((event) => (
                <button
                  key={event.id}
                  type="button"
                  class="dash-event"
                  onClick={() => {
                    props.onOpenReplay(event.id);
                  }}
                >
                  <span class="dash-event-label">{eventLabel(event)}</span>
                  <span class="dash-event-title">{event.title}</span>
                </button>
              ))}
            </div>
          )}
          <PrimaryButton
            label="Open Replay"
            disabled={!firstEvent}
            onClick={() => {
              if (firstEvent) props.onOpenReplay(firstEvent.id);
            }}
          />
        </Card>

        <Card
          title="Memory"
          class="dash-live dash-live-detail"
          value={`${fixed(ramPct, 0)}%`}
          detail={`${fixed(metrics.ram.usedMb / 1024, 1)} of ${fixed(metrics.ram.totalMb / 1024, 0)} GB in use`}
        >
          <UsageBar pct={ramPct} />
          <Sparkline values={history.ram} max={100} color="var(--purple)" />
        </Card>

        <Card
          title="Disk"
          class="dash-live dash-live-detail"
          value={`${fixed(metrics.disk.activePct, 0)}%`}
          detail={`Read ${fixed(metrics.disk.readMbps, 1)} MB/s · Write ${fixed(metrics.disk.writeMbps, 1)} MB/s`}
        >
          <UsageBar pct={metrics.disk.activePct} />
          <Sparkline values={history.disk} max={100} color="var(--teal)" />
        </Card>

        <Card
          title="Network"
          class="dash-live dash-live-detail"
          value={`${fixed(metrics.network.downMbps, 1)} Mbps`}
          detail={`Down ${fixed(metrics.network.downMbps, 1)} · Up ${fixed(metrics.network.upMbps, 1)} Mbps`}
        >
          <Sparkline values={history.net} color="var(--green)" />
        </Card>

        <Card
          title="GPU"
          class="dash-live"
          value={gpu ? `${fixed(gpu.usagePct, 0)}%` : "—"}
          detail={gpu ? gpu.name : "No dedicated GPU detected"}
        >
          {gpu && (
            <>
              <UsageBar pct={gpu.usagePct} />
              <Sparkline values={history.gpu} max={100} color="var(--amber)" />
            </>
          )}
        </Card>
      </div>
    </Page>
  );
}
