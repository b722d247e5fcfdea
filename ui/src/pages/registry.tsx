// Which component draws each page, and what the frame hands it. A page that is built replaces
// its placeholder entry here.

import type { VNode } from "preact";
import type { FrameView } from "../frame/frameView";
import type { PageId } from "../frame/pageList";
import { AnalysisPage } from "./analysis/AnalysisPage";
import { latestCheckupSummary } from "../reports/checkup/history";
import { AssistantPage } from "./assistant/AssistantPage";
import { CheckupPage } from "./checkup/CheckupPage";
import { Dashboard } from "./dashboard/Dashboard";
import { HardwarePage } from "./hardware/HardwarePage";
import { HealthPage } from "./health/HealthPage";
import { ProcessesPage } from "./processes/ProcessesPage";
import { RecorderPage } from "./recorder/RecorderPage";
import { Settings } from "./settings/Settings";
import { StartupPage } from "./startup/StartupPage";
import { TimelinePage } from "./timeline/TimelinePage";

export const PAGE_VIEWS: Record<PageId, (frame: FrameView) => VNode> = {
  dashboard: (f) => (
    <Dashboard
      metrics={f.metrics}
      metricsFailure={f.metricsFailure}
      history={f.history}
      analysis={f.analysis}
      analysisFailure={f.analysisFailure}
      timelineSnapshots={f.timelineSnapshots}
      timelineEvents={f.timelineEvents}
      checkup={latestCheckupSummary()}
      onViewAnalysis={() => {
        f.navigate("analysis");
      }}
      onViewTimeline={() => {
        f.navigate("timeline");
      }}
      onOpenReplay={f.onOpenReplay}
      onStartCheckup={f.onStartCheckup}
    />
  ),
  processes: () => <ProcessesPage />,
  startup: () => <StartupPage />,
  health: () => <HealthPage />,
  hardware: () => <HardwarePage />,
  checkup: (f) => (
    <CheckupPage
      metrics={f.metrics}
      analysis={f.analysis}
      timelineSnapshots={f.timelineSnapshots}
      timelineEvents={f.timelineEvents}
      timelineInsights={f.timelineInsights}
      autoStartToken={f.autoStartToken}
      autoStarted={f.checkupAutoStarted}
      navigate={f.navigate}
    />
  ),
  recorder: (f) => (
    <RecorderPage
      snapshots={f.timelineSnapshots}
      events={f.timelineEvents}
      requestedId={f.selectedEventId}
    />
  ),
  analysis: (f) => (
    <AnalysisPage
      analysis={f.analysis}
      analysisFailure={f.analysisFailure}
      history={f.analysisHistory}
    />
  ),
  timeline: (f) => (
    <TimelinePage
      snapshots={f.timelineSnapshots}
      events={f.timelineEvents}
      insights={f.timelineInsights}
    />
  ),
  assistant: () => <AssistantPage />,
  settings: (f) => <Settings refreshMs={f.refreshMs} onRefreshMsChange={f.onRefreshMsChange} />,
};
