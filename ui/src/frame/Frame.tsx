import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import { readFailureText, type BackendClient } from "../client/client";
import { ClientContext } from "../client/context";
import type { AnalysisResult, LiveMetrics } from "../client/types";
import {
  appendAnalysisHistory,
  loadAnalysisHistory,
  type AnalysisHistoryEntry,
} from "../pages/analysis/history";
import { PAGE_VIEWS } from "../pages/registry";
import { warmUpWhenIdle } from "../pages/timeline/warmUp";
import { createTimelineRecorder, type TimelineState } from "../recorder/recorder";
import type { FrameView } from "./frameView";
import { appendSample, emptyHistory, type MetricsHistory } from "./metricsHistory";
import type { PageId } from "./pageList";
import { startPoller } from "./poller";
import { loadRefreshMs, saveRefreshMs, type RefreshMs } from "./refresh";
import { Sidebar } from "./Sidebar";
import "./frame.css";

/** The root of the page: sidebar, the one active page, and the streams that outlive pages. */
export function Frame({ client }: { client: BackendClient }) {
  const [page, setPage] = useState<PageId>("dashboard");
  const [refreshMs, setRefreshMs] = useState<RefreshMs>(loadRefreshMs);
  const [autoStartToken, setAutoStartToken] = useState(0);
  const checkupAutoStarted = useRef(0);
  const [selectedEventId, setSelectedEventId] = useState<string | null>(null);
  const [metrics, setMetrics] = useState<LiveMetrics | null>(null);
  const [metricsFailure, setMetricsFailure] = useState<string | null>(null);
  const [history, setHistory] = useState<MetricsHistory>(emptyHistory);
  const [analysis, setAnalysis] = useState<AnalysisResult | null>(null);
  const [analysisFailure, setAnalysisFailure] = useState<string | null>(null);
  const [analysisHistory, setAnalysisHistory] =
    useState<AnalysisHistoryEntry[]>(loadAnalysisHistory);
  const analysisHistoryRef = useRef(analysisHistory);
  const analysisRef = useRef<AnalysisResult | null>(null);
  // Created once. A full stored timeline takes long to read, so it is loaded only once the
  // first answer to the metrics poll is on screen; the samples recorded until then wait for it.
  const [recorder] = useState(() => createTimelineRecorder(client));
  const [timeline, setTimeline] = useState<TimelineState>(recorder.state);
  const answered = metrics !== null || metricsFailure !== null;

  useEffect(() => {
    setTimeline(recorder.state());
    return recorder.subscribe(setTimeline);
  }, [recorder]);

  useEffect(() => {
    if (!answered) return;
    recorder.load().then(
      () => {
        warmUpWhenIdle(recorder.state);
      },
      () => undefined,
    );
  }, [answered, recorder]);

  // Started as soon as the page is built, not after its first paint, so that the first
  // reading (asked for as the script ran) is drawn as soon as it answers.
  useLayoutEffect(
    () =>
      // A failed read keeps the last figures on screen and records nothing.
      startPoller(
        client.fetchMetrics,
        refreshMs,
        (sample) => {
          setMetrics(sample);
          setMetricsFailure(null);
          setHistory((previous) => appendSample(previous, sample));
          recorder.record(sample, analysisRef.current);
        },
        (failure) => {
          setMetricsFailure(readFailureText(failure));
        },
      ),
    [client, recorder, refreshMs],
  );

  // The first analysis can keep the backend busy (its slow readings may not be in yet), so it
  // is asked for only once the first figure has been answered and drawn.
  useEffect(
    () =>
      answered
        ? startPoller(
            client.runAnalysis,
            refreshMs,
            (result) => {
              analysisRef.current = result;
              analysisHistoryRef.current = appendAnalysisHistory(
                analysisHistoryRef.current,
                result,
              );
              setAnalysis(result);
              setAnalysisFailure(null);
              setAnalysisHistory(analysisHistoryRef.current);
            },
            (failure) => {
              setAnalysisFailure(readFailureText(failure));
            },
          )
        : undefined,
    [answered, client, refreshMs],
  );

  const onRefreshMsChange = useCallback((ms: RefreshMs) => {
    saveRefreshMs(ms);
    setRefreshMs(ms);
  }, []);
  const onStartCheckup = useCallback(() => {
    setAutoStartToken((token) => token + 1);
    setPage("checkup");
  }, []);
  const onOpenReplay = useCallback((eventId: string) => {
    setSelectedEventId(eventId);
    setPage("recorder");
  }, []);

  const view: FrameView = {
    metrics,
    metricsFailure,
    history,
    analysis,
    analysisFailure,
    analysisHistory,
    timelineSnapshots: timeline.snapshots,
    timelineEvents: timeline.events,
    timelineInsights: timeline.insights,
    refreshMs,
    autoStartToken,
    checkupAutoStarted,
    selectedEventId,
    navigate: setPage,
    onRefreshMsChange,
    onStartCheckup,
    onOpenReplay,
  };

  return (
    <ClientContext.Provider value={client}>
      <div class="app">
        <Sidebar active={page} status={metrics?.status ?? null} onNavigate={setPage} />
        <main class="content" key={page}>
          {PAGE_VIEWS[page](view)}
        </main>
      </div>
    </ClientContext.Provider>
  );
}
