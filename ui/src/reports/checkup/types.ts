// The PC Checkup's records: what a run gathers and the report it becomes. Stored reports keep
// these field names and this field order.

import type {
  AnalysisResult,
  FirewallStatus,
  HardwareStatus,
  LiveMetrics,
  ProcessEntry,
  SecurityStatus,
  StartupApp,
  SystemInfo,
  TempEstimate,
  WindowsUpdateStatus,
} from "../../client/types";
import type { PageId } from "../../frame/pageList";
import type { TimelineEvent, TimelineInsight, TimelineSnapshot } from "../../recorder/timeline";

/** System information as the checkup reads it; a health record it lacks counts as unavailable. */
export type CheckupSystemInfo = Pick<SystemInfo, "uptimeSeconds" | "disks"> & {
  tempEstimate?: TempEstimate | null;
  securityStatus?: SecurityStatus | null;
  firewallStatus?: FirewallStatus | null;
  windowsUpdateStatus?: WindowsUpdateStatus | null;
  hardwareStatus?: HardwareStatus | null;
};

export interface CheckupInput {
  metrics: LiveMetrics;
  processes: readonly Pick<ProcessEntry, "name" | "cpu" | "ramMb">[];
  systemInfo: CheckupSystemInfo;
  startupApps: readonly Pick<StartupApp, "enabled" | "impact">[];
  analysis: Pick<AnalysisResult, "healthScore" | "summary" | "issues" | "recommendations">;
  timelineSnapshots: readonly TimelineSnapshot[];
  timelineEvents: readonly Pick<TimelineEvent, "timestamp" | "severity">[];
  timelineInsights: readonly Pick<TimelineInsight, "severity" | "summary">[];
  startedAt?: number;
  completedAt?: number;
}

export type CategoryId =
  | "cpu"
  | "memory"
  | "disk"
  | "startup"
  | "processes"
  | "uptime"
  | "analysis"
  | "timeline"
  | "temporary_files"
  | "windows_update"
  | "security"
  | "firewall"
  | "hardware";

export type CategoryStatus = "passed" | "warning" | "critical";

export interface CheckupCategory {
  id: CategoryId;
  label: string;
  score: number;
  status: CategoryStatus;
  summary: string;
  details: string[];
  /** True for a partial or unavailable signal. */
  placeholder?: boolean;
}

export interface CheckupFinding {
  id: string;
  categoryId: CategoryId;
  severity: "critical" | "warning";
  title: string;
  detail: string;
}

export interface CheckupAction {
  label: string;
  page: PageId;
}

export interface CheckupRecommendation {
  id: string;
  title: string;
  whyItMatters: string;
  estimatedBenefit: string;
  difficulty: "Easy" | "Moderate";
  estimatedImpactPoints: number;
  action?: CheckupAction;
}

export interface CheckupEstimates {
  fasterBootSeconds: number;
  memoryRecoveredMb: number;
  diskSpaceRecoverableGb: number;
  backgroundLoadReductionPct: number;
}

export interface CheckupReport {
  id: string;
  timestamp: number;
  durationMs: number;
  overallHealthScore: number;
  summary: string;
  categories: CheckupCategory[];
  criticalIssues: CheckupFinding[];
  warnings: CheckupFinding[];
  passedChecks: string[];
  recommendations: CheckupRecommendation[];
  estimates: CheckupEstimates;
}
