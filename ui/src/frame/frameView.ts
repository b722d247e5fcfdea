import type { AnalysisResult, LiveMetrics } from "../client/types";
import type { AnalysisHistoryEntry } from "../pages/analysis/history";
import type { TimelineEvent, TimelineInsight, TimelineSnapshot } from "../recorder/timeline";
import type { MetricsHistory } from "./metricsHistory";
import type { PageId } from "./pageList";
import type { RefreshMs } from "./refresh";

/** Everything the frame holds that a page may be handed, and the frame's actions. */
export interface FrameView {
  metrics: LiveMetrics | null;
  /** Why the latest metrics read failed; null once one succeeds. */
  metricsFailure: string | null;
  history: MetricsHistory;
  analysis: AnalysisResult | null;
  /** Why the latest analysis failed; null once one succeeds. */
  analysisFailure: string | null;
  analysisHistory: readonly AnalysisHistoryEntry[];
  timelineSnapshots: readonly TimelineSnapshot[];
  timelineEvents: readonly TimelineEvent[];
  timelineInsights: readonly TimelineInsight[];
  refreshMs: RefreshMs;
  autoStartToken: number;
  /** The last auto-start token that started a checkup, kept for the life of the frame. */
  checkupAutoStarted: { current: number };
  selectedEventId: string | null;
  navigate: (page: PageId) => void;
  onRefreshMsChange: (ms: RefreshMs) => void;
  onStartCheckup: () => void;
  onOpenReplay: (eventId: string) => void;
}
