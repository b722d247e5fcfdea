import { Card } from "../../components/Card";
import { Page, PageWaiting } from "../../components/Page";
import { ReadFailure } from "../../components/ReadFailure";
import type { AnalysisResult } from "../../client/types";
import { shortDateTime } from "../../format/date";
import { scoreLabel } from "../../format/score";
import { metaLine, severityLabel } from "./analysis_text";
import { type AnalysisHistoryEntry, shownHistory } from "./history";
import "../common/pages.css";
import "./analysis.css";

const WIDTH = 1180;

interface AnalysisPageProps {
  analysis: AnalysisResult | null;
  analysisFailure: string | null;
  history: readonly AnalysisHistoryEntry[];
}

export function AnalysisPage({ analysis, analysisFailure, history }: AnalysisPageProps) {
  const failure = <ReadFailure what="the analysis" failure={analysisFailure} />;
  if (analysis === null) {
    return (
      <PageWaiting
        title="Performance Analysis"
        line="Analyzing what may be slowing your PC…"
        width={WIDTH}
      >
        {failure}
      </PageWaiting>
    );
  }

  const topIssue = analysis.issues[0];

  return (
    <Page
      title="Performance Analysis"
      subtitle="Plain-English diagnosis based on the live system state."
      width={WIDTH}
    >
      {failure}
      <section class="card analysis-score-card">
        <div>
          <div class="analysis-score">{analysis.healthScore}</div>
          <div class="analysis-score-label">{scoreLabel(analysis.healthScore)}</div>
        </div>
        <div class="analysis-score-text">
          <SeverityPill severity={analysis.severity} />
          <p class="analysis-summary">{analysis.summary}</p>
          <p class="analysis-meta">
            {metaLine(analysis.confidenceScore, analysis.analysisDurationMs)}
          </p>
        </div>
      </section>

      <div class="analysis-columns">
        <div>
          <h2 class="section-title">Detected Issues</h2>
          <div class="analysis-stack">
            {analysis.issues.length === 0 ? (
              <Card title="No specific slowdown detected">
                <p class="dim-line">
                  Orvane does not see a concrete CPU, memory, disk, startup, or process pattern that
                  needs action right now.
                </p>
              </Card>
            ) : (
              analysis.issues.map((issue) => (
                <section class="card analysis-issue" key={issue.id}>
                  <div class="analysis-issue-head">
                    <h3>{issue.title}</h3>
                    <SeverityPill severity={issue.severity} />
                  </div>
                  <p class="dim-line">{issue.explanation}</p>
                  <div class="analysis-block">
                    <h4>Why it matters</h4>
                    <p>{issue.whyItMatters}</p>
                  </div>
                  <div class="analysis-block">
                    <h4>Recommended action</h4>
                    <p>{issue.recommendedAction}</p>
                  </div>
                  <p class="analysis-issue-foot">
                    {issue.estimatedImprovement} · Confidence {issue.confidenceScore}%
                  </p>
                </section>
              ))
            )}
          </div>
        </div>

        <div>
          <h2 class="section-title">Recommendations</h2>
          <section class="card analysis-list">
            {analysis.recommendations.length === 0 ? (
              <p class="dim-line">No action recommended. Keep using your PC normally.</p>
            ) : (
              analysis.recommendations.map((r) => (
                <div class="analysis-list-item" key={`${r.priority}:${r.issueId}`}>
                  <span class="recommendation-rank">{r.priority}</span>
                  <div>
                    <div class="analysis-action">{r.action}</div>
                    <div class="analysis-small">{r.reason}</div>
                    <div class="analysis-small">{r.estimatedImprovement}</div>
                  </div>
                </div>
              ))
            )}
          </section>

          <h2 class="section-title">Analysis History</h2>
          <section class="card analysis-list">
            {history.length === 0 ? (
              <p class="dim-line">History appears after the first analysis.</p>
            ) : (
              shownHistory(history).map((entry, i) => (
                <div class="analysis-list-item" key={`${entry.timestamp}:${i}`}>
                  <span class="history-score">{entry.healthScore}</span>
                  <div>
                    <div class="analysis-small">{shortDateTime(entry.timestamp)}</div>
                    <div class="analysis-small">{entry.summary}</div>
                  </div>
                </div>
              ))
            )}
          </section>
        </div>
      </div>

      <Card
        class="analysis-impact"
        title="Estimated performance impact"
        value={analysis.estimatedPerformanceImpact}
        detail={topIssue ? `Top issue: ${topIssue.title}` : undefined}
      />
    </Page>
  );
}

function SeverityPill({ severity }: { severity: string }) {
  return <span class={`analysis-pill analysis-pill-${severity}`}>{severityLabel(severity)}</span>;
}
