// Which component draws each page, and what the frame hands it. A page that is built replaces
// its placeholder entry here.

import type { VNode } from "preact";
import type { FrameView } from "../frame/frameView";
import type { PageId } from "../frame/pageList";
import { PlaceholderPage } from "../frame/PlaceholderPage";
import { Dashboard } from "./dashboard/Dashboard";
import { Settings } from "./settings/Settings";

export const PAGE_VIEWS: Record<PageId, (frame: FrameView) => VNode> = {
  dashboard: (f) => (
    <Dashboard
      metrics={f.metrics}
      history={f.history}
      analysis={f.analysis}
      timelineSnapshots={f.timelineSnapshots}
      timelineEvents={f.timelineEvents}
      checkup={null}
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
  processes: () => <PlaceholderPage page="processes" />,
  startup: () => <PlaceholderPage page="startup" />,
  health: () => <PlaceholderPage page="health" />,
  hardware: () => <PlaceholderPage page="hardware" />,
  checkup: () => <PlaceholderPage page="checkup" />,
  recorder: () => <PlaceholderPage page="recorder" />,
  analysis: () => <PlaceholderPage page="analysis" />,
  timeline: () => <PlaceholderPage page="timeline" />,
  assistant: () => <PlaceholderPage page="assistant" />,
  settings: (f) => <Settings refreshMs={f.refreshMs} onRefreshMsChange={f.onRefreshMsChange} />,
};
