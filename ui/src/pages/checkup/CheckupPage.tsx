import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import { useClient } from "../../client/context";
import type { AnalysisResult, LiveMetrics } from "../../client/types";
import { Page } from "../../components/Page";
import { Toast, failureText, useToast } from "../../components/Toast";
import type { PageId } from "../../frame/pageList";
import {
  checkupFileContent,
  checkupFileName,
  type CheckupExport,
} from "../../reports/checkup/exports";
import {
  addCheckupReport,
  loadCheckupHistory,
  previousReport,
  saveCheckupHistory,
} from "../../reports/checkup/history";
import {
  CHECKUP_STAGES,
  checkupProgress,
  runCheckupStages,
  type CheckupStart,
} from "../../reports/checkup/run";
import type { CheckupReport } from "../../reports/checkup/types";
import { downloadFile } from "../../reports/download";
import { useMounted } from "../common/useMounted";
import { CheckupReportView } from "./CheckupReportView";
import "../../components/card.css";
import "../../styles/controls.css";
import "../common/pages.css";
import "./checkup.css";

const MESSAGE_MS = 2500;

export interface CheckupPageProps extends Omit<CheckupStart, "metrics" | "analysis"> {
  metrics: LiveMetrics | null;
  analysis: AnalysisResult | null;
  /** Raised by the Dashboard's "Start Checkup"; each new value starts one run. */
  autoStartToken: number;
  /** The last token that started a run; it outlives the page, so a later visit starts none. */
  autoStarted: { current: number };
  navigate: (page: PageId) => void;
}

const pause = (ms: number) =>
  new Promise<void>((resolve) => {
    setTimeout(resolve, ms);
  });

export function CheckupPage(props: CheckupPageProps) {
  const client = useClient();
  const [history, setHistory] = useState<CheckupReport[]>(loadCheckupHistory);
  const [latest, setLatest] = useState<CheckupReport | null>(() => history.at(-1) ?? null);
  const [running, setRunning] = useState(false);
  const [stage, setStage] = useState(0);
  const [error, setError] = useState<string | null>(null);
  const [message, showMessage] = useToast(MESSAGE_MS);
  const mounted = useMounted();
  const runningNow = useRef(false);
  const historyNow = useRef(history);
  const propsNow = useRef(props);
  propsNow.current = props;

  const runCheckup = useCallback(async () => {
    if (runningNow.current) return;
    runningNow.current = true;
    setRunning(true);
    setError(null);
    setStage(0);
    // The run uses what the frame holds at this moment, not what arrives while it runs.
    const { metrics, analysis, timelineSnapshots, timelineEvents, timelineInsights } =
      propsNow.current;
    try {
      const report = await runCheckupStages(
        { metrics, analysis, timelineSnapshots, timelineEvents, timelineInsights },
        client,
        { now: Date.now, pause },
        (next) => {
          if (mounted.current) setStage(next);
        },
      );
      // A run whose page was left is neither shown nor saved.
      if (!mounted.current) return;
      historyNow.current = addCheckupReport(historyNow.current, report);
      saveCheckupHistory(historyNow.current);
      setHistory(historyNow.current);
      setLatest(report);
    } catch (failure) {
      if (mounted.current) setError(failureText(failure, "Checkup failed."));
    } finally {
      runningNow.current = false;
      if (mounted.current) setRunning(false);
    }
  }, [client, mounted]);

  const { autoStartToken, autoStarted } = props;
  useEffect(() => {
    if (autoStartToken > 0 && autoStartToken !== autoStarted.current) {
      autoStarted.current = autoStartToken;
      void runCheckup();
    }
  }, [autoStartToken, autoStarted, runCheckup]);

  const exportReport = (choice: CheckupExport) => {
    if (!latest) return;
    downloadFile(
      checkupFileName(latest, choice.extension),
      choice.mediaType,
      checkupFileContent(choice.format, latest),
    );
    showMessage(choice.message);
  };

  const progress = checkupProgress(running, stage, latest !== null);
  const current = CHECKUP_STAGES[stage];
  let heading = "Ready to scan";
  let text = "Click Start Checkup for a staged inspection that completes in about 5 to 15 seconds.";
  if (running && current) {
    heading = current.label;
    text = current.detail;
  } else if (latest) {
    heading = "Checkup complete";
    text =
      "Your latest checkup is ready. Review the summary, recommendations, exports, and history below.";
  }

  return (
    <Page
      title="PC Checkup"
      subtitle="One-click health inspection using Orvane's live metrics, analysis, startup, process, system, and timeline data."
      width={1180}
      action={
        <button
          type="button"
          class="btn btn-primary"
          disabled={running}
          onClick={() => void runCheckup()}
        >
          {running ? "Checkup Running..." : "Start Checkup"}
        </button>
      }
    >
      <section class="card checkup-scan">
        <div>
          <div class="card-title">Scan progress</div>
          <h2 class="checkup-scan-heading">{heading}</h2>
          <p class="dim-line">{text}</p>
        </div>
        <div class="checkup-progress">
          <div class="checkup-progress-value">{progress}%</div>
          <div
            class="checkup-progress-track"
            role="progressbar"
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={progress}
          >
            <div class="checkup-progress-fill" style={{ width: `${progress}%` }} />
          </div>
        </div>
      </section>

      {error !== null && (
        <section class="card checkup-error" role="alert">
          {error}
        </section>
      )}

      {latest ? (
        <CheckupReportView
          report={latest}
          previous={previousReport(history, latest)}
          history={history}
          onExport={exportReport}
          navigate={props.navigate}
        />
      ) : (
        <section class="card checkup-empty">
          <h2>No checkup yet</h2>
          <p class="dim-line">
            PC Checkup will show an overall score, category scores, issues, passed checks, ordered
            recommendations, export options, and score history after the first run.
          </p>
        </section>
      )}
      <Toast text={message} />
    </Page>
  );
}
