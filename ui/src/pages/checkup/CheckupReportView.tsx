import { shortDateTime } from "../../format/date";
import { fixed } from "../../format/number";
import { scoreLabel } from "../../format/score";
import type { PageId } from "../../frame/pageList";
import { CHECKUP_EXPORTS, type CheckupExport } from "../../reports/checkup/exports";
import { memoryText } from "../../reports/checkup/texts";
import type {
  CheckupCategory,
  CheckupFinding,
  CheckupRecommendation,
  CheckupReport,
} from "../../reports/checkup/types";
import { historyCounts, runLine, scorePillSeverity } from "./checkup_text";

interface ReportViewProps {
  report: CheckupReport;
  previous: CheckupReport | null;
  history: readonly CheckupReport[];
  onExport: (choice: CheckupExport) => void;
  navigate: (page: PageId) => void;
}

/** The shown report: summary, estimates, categories, recommendations, findings, exports, history. */
export function CheckupReportView({
  report,
  previous,
  history,
  onExport,
  navigate,
}: ReportViewProps) {
  const { estimates: e } = report;
  const estimates = [
    ["Faster boot", `${e.fasterBootSeconds}s`, "Estimated startup improvement"],
    ["Memory recovered", memoryText(e.memoryRecoveredMb), "Based on current process memory"],
    ["Disk recoverable", `${fixed(e.diskSpaceRecoverableGb, 1)} GB`, "Temporary-file estimate"],
    ["Background load", `${e.backgroundLoadReductionPct}%`, "Potential reduction"],
  ] as const;

  return (
    <>
      <section class="card checkup-summary">
        <div class="checkup-overall">
          <div class="checkup-overall-score">{report.overallHealthScore}</div>
          <div class="checkup-overall-label">{scoreLabel(report.overallHealthScore)}</div>
        </div>
        <div>
          <span
            class={`analysis-pill analysis-pill-${scorePillSeverity(report.overallHealthScore)}`}
          >
            Overall Health Score
          </span>
          <p class="checkup-summary-text">{report.summary}</p>
          <p class="checkup-run-line">{runLine(report, previous)}</p>
        </div>
      </section>

      <div class="checkup-estimates">
        {estimates.map(([title, value, detail]) => (
          <section class="card checkup-estimate" key={title}>
            <div class="card-title">{title}</div>
            <div class="card-value">{value}</div>
            <div class="card-detail">{detail}</div>
          </section>
        ))}
      </div>

      <div class="checkup-columns">
        <div>
          <h2 class="section-title">Category Scores</h2>
          <div class="checkup-categories">
            {report.categories.map((c) => (
              <CategoryCard category={c} key={c.id} />
            ))}
          </div>

          <h2 class="section-title">Recommendations</h2>
          <div class="checkup-stack">
            {report.recommendations.map((r, i) => (
              <RecommendationCard recommendation={r} rank={i + 1} navigate={navigate} key={r.id} />
            ))}
          </div>
        </div>

        <div>
          <h2 class="section-title">Findings</h2>
          <section class="card checkup-findings">
            <h3>Critical issues</h3>
            <Findings findings={report.criticalIssues} mark="!" />
            <h3>Warnings</h3>
            <Findings findings={report.warnings} mark="i" />
            <h3>Passed checks</h3>
            {report.passedChecks.length === 0 ? (
              <p class="dim-line">No category fully passed on this run.</p>
            ) : (
              <ul class="checkup-list">
                {report.passedChecks.map((label) => (
                  <li key={label}>{label}</li>
                ))}
              </ul>
            )}
          </section>

          <h2 class="section-title">Export Report</h2>
          <section class="card checkup-exports">
            {CHECKUP_EXPORTS.map((choice) => (
              <button
                type="button"
                class={choice.format === "pdf" ? "btn btn-primary" : "btn"}
                key={choice.format}
                onClick={() => {
                  onExport(choice);
                }}
              >
                {choice.button}
              </button>
            ))}
          </section>

          <h2 class="section-title">History</h2>
          <section class="card checkup-history">
            {history.length === 0 ? (
              <p class="dim-line">History appears after the first checkup.</p>
            ) : (
              [...history].reverse().map((r) => (
                <div class="checkup-history-item" key={r.id}>
                  <span class="history-score">{r.overallHealthScore}</span>
                  <div>
                    <div>{shortDateTime(r.timestamp)}</div>
                    <div class="dim-line checkup-small">{historyCounts(r)}</div>
                  </div>
                </div>
              ))
            )}
          </section>
        </div>
      </div>
    </>
  );
}

function CategoryCard({ category: c }: { category: CheckupCategory }) {
  return (
    <section class={`card checkup-category checkup-category-${c.status}`}>
      <div class="checkup-category-head">
        <div>
          <h3>{c.label}</h3>
          {c.placeholder === true && (
            <div class="checkup-placeholder">Partial or unavailable signal</div>
          )}
        </div>
        <span class="checkup-badge">{c.score}</span>
      </div>
      <p class="checkup-category-summary">{c.summary}</p>
      <ul class="checkup-list checkup-small">
        {c.details.map((line, i) => (
          <li key={i}>{line}</li>
        ))}
      </ul>
    </section>
  );
}

function RecommendationCard(props: {
  recommendation: CheckupRecommendation;
  rank: number;
  navigate: (page: PageId) => void;
}) {
  const { recommendation: r, rank, navigate } = props;
  const { action } = r;
  return (
    <section class="card checkup-recommendation">
      <span class="recommendation-rank">{rank}</span>
      <div class="checkup-recommendation-body">
        <h3>{r.title}</h3>
        <p class="dim-line">{r.whyItMatters}</p>
        <p class="checkup-small">
          {r.estimatedBenefit} · {r.difficulty} · Impact {r.estimatedImpactPoints}
        </p>
        {action && (
          <button
            type="button"
            class="btn btn-primary"
            onClick={() => {
              navigate(action.page);
            }}
          >
            {action.label}
          </button>
        )}
      </div>
    </section>
  );
}

function Findings({ findings, mark }: { findings: readonly CheckupFinding[]; mark: string }) {
  if (findings.length === 0) return <p class="dim-line">None found.</p>;
  return (
    <ul class="checkup-findings-list">
      {findings.map((f) => (
        <li key={f.id}>
          <span class={`checkup-mark checkup-mark-${f.severity}`} aria-hidden="true">
            {mark}
          </span>
          <div>
            <div class="checkup-finding-title">{f.title}</div>
            <div class="dim-line checkup-small">{f.detail}</div>
          </div>
        </li>
      ))}
    </ul>
  );
}
