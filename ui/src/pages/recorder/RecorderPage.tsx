import { useEffect, useMemo, useState } from "preact/hooks";
import { Card } from "../../components/Card";
import { Page } from "../../components/Page";
import { Sparkline } from "../../components/Sparkline";
import { LikelyProcessList } from "../common/LikelyProcessList";
import { eventLabel, type TimelineEvent, type TimelineSnapshot } from "../../recorder/timeline";
import { downloadFile } from "../../reports/download";
import { writeSimplePdf } from "../../reports/pdf";
import {
  REPLAY_EXPORTS,
  REPLAY_PDF_LINE_LIMIT,
  buildReplay,
  renderReplayReport,
  replayFileName,
  replayPdfLines,
  searchEvents,
  type ProblemReplay,
} from "../../reports/replay";
import { shortDateTime } from "../../format/date";
import {
  REPLAY_GRAPHS,
  graphValues,
  heldSelection,
  shownEvent,
  windowAverages,
} from "./recorderView";
import "../../styles/controls.css";
import "../common/pages.css";
import "./recorder.css";

interface RecorderPageProps {
  snapshots: readonly TimelineSnapshot[];
  events: readonly TimelineEvent[];
  /** The event the Dashboard asked to open, kept by the frame. */
  requestedId: string | null;
}

function exportReplay(replay: ProblemReplay, content: (typeof REPLAY_EXPORTS)[number]) {
  const name = replayFileName(replay.event, content.extension);
  const body =
    content.content === "pdf"
      ? writeSimplePdf(replayPdfLines(replay), REPLAY_PDF_LINE_LIMIT)
      : renderReplayReport(content.content, replay);
  downloadFile(name, content.mediaType, body);
}

function ReplayDetail({ replay }: { replay: ProblemReplay }) {
  const { event, window } = replay;
  const windows = [
    { title: "Before", list: window.before },
    { title: "During", list: window.during },
    { title: "After", list: window.after },
  ];
  return (
    <div class="recorder-detail">
      <Card title={eventLabel(event)}>
        <div class="recorder-summary">
          <div>
            <h2 class="recorder-event-title">{event.title}</h2>
            <p>{event.explanation}</p>
            <div class="recorder-dim">
              {shortDateTime(event.timestamp)} · Confidence {replay.confidence}%
            </div>
          </div>
          <span class={`analysis-pill analysis-pill-${event.severity}`}>{event.severity}</span>
        </div>
      </Card>

      <Card title="Probable Cause">
        <p class="recorder-cause">{replay.probableCause}</p>
        <div class="recorder-caption">Evidence rule</div>
        <p class="recorder-dim">
          Causes are generated only from the recorded metrics, event type, process snapshot, and
          hardware status.
        </p>
      </Card>

      <div class="recorder-windows">
        {windows.map((w) => (
          <Card
            key={w.title}
            title={w.title}
            value={w.list.length}
            detail={windowAverages(w.list)}
          />
        ))}
      </div>

      <Card title="Replay Graphs">
        {REPLAY_GRAPHS.map((g) => (
          <div key={g.field} class="recorder-graph">
            <span class="recorder-graph-label">{g.label}</span>
            <div class="recorder-graph-line">
              <Sparkline values={graphValues(window, g.field)} max={g.max} color={g.color} />
            </div>
          </div>
        ))}
      </Card>

      <div class="recorder-pair">
        <Card title="Process Snapshot">
          <LikelyProcessList
            processes={event.likelyProcesses}
            empty="No process snapshot was available for this event."
            listClass="recorder-processes"
            emptyClass="recorder-dim"
          />
        </Card>
        <Card title="Recommendations">
          <ul class="recorder-recommendations">
            {replay.recommendations.map((r) => (
              <li key={r}>{r}</li>
            ))}
          </ul>
        </Card>
      </div>

      <Card title="Export Problem Replay" detail="Creates a local report from this selected event.">
        <div class="recorder-exports">
          {REPLAY_EXPORTS.map((x) => (
            <button
              key={x.label}
              type="button"
              class={x.content === "pdf" ? "btn btn-primary" : "btn"}
              onClick={() => {
                exportReplay(replay, x);
              }}
            >
              {x.label}
            </button>
          ))}
        </div>
      </Card>
    </div>
  );
}

/** Recorded events to search, and the replay of one of them. */
export function RecorderPage({ snapshots, events, requestedId }: RecorderPageProps) {
  const [query, setQuery] = useState("");
  const results = useMemo(() => searchEvents(events, query), [events, query]);
  const [selectedId, setSelectedId] = useState<string | null>(
    () => requestedId ?? results[0]?.id ?? null,
  );

  useEffect(() => {
    if (requestedId !== null) setSelectedId(requestedId);
  }, [requestedId]);
  const held = heldSelection(selectedId, events, results);
  useEffect(() => {
    if (held !== selectedId) setSelectedId(held);
  }, [held, selectedId]);

  const shown = shownEvent(held, results);
  const replay = useMemo(() => (shown ? buildReplay(shown, snapshots) : null), [shown, snapshots]);

  const search = (
    <input
      type="search"
      class="recorder-search"
      placeholder="Search CPU spikes, Chrome, Defender, Memory..."
      aria-label="Search recorded events"
      value={query}
      onInput={(e) => {
        setQuery(e.currentTarget.value);
      }}
    />
  );

  return (
    <Page
      title="Performance Recorder"
      subtitle="Replay significant slowdowns using the existing Timeline, Analysis, Checkup, and Hardware Monitor data."
      width={1240}
      action={search}
    >
      <div class="recorder-layout">
        <aside class="recorder-list">
          <Card title="Recent Performance Events">
            {results.length === 0 ? (
              <p class="recorder-dim">No matching events recorded yet.</p>
            ) : (
              <div class="recorder-events">
                {results.map((e) => (
                  <button
                    key={e.id}
                    type="button"
                    class={e.id === shown?.id ? "recorder-event active" : "recorder-event"}
                    aria-pressed={e.id === shown?.id}
                    onClick={() => {
                      setSelectedId(e.id);
                    }}
                  >
                    <span class="recorder-event-label">{eventLabel(e)}</span>
                    <span class="recorder-event-name">{e.title}</span>
                    <span class="recorder-dim">
                      {shortDateTime(e.timestamp)} · {e.severity}
                    </span>
                  </button>
                ))}
              </div>
            )}
          </Card>
        </aside>
        {replay ? (
          <ReplayDetail replay={replay} />
        ) : (
          <Card title="No recordings yet">
            <p class="recorder-dim">
              Performance Recorder starts showing replays after Timeline detects a significant
              event.
            </p>
          </Card>
        )}
      </div>
    </Page>
  );
}
