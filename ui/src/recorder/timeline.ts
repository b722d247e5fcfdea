// The recorded timeline's records as the frame hands them to pages. The recorder that fills
// them comes later; until then the frame hands empty lists.

import type { AnalysisSeverity, HardwareStatus } from "../client/types";

export interface TimelineSnapshot {
  timestamp: number;
  cpu: number;
  ramPct: number;
  ramUsedMb: number;
  diskThroughputMbps: number;
  networkThroughputMbps: number;
  healthScore: number;
  severity: AnalysisSeverity;
}

export interface LikelyProcess {
  pid: number;
  name: string;
  cpu: number;
  ramMb: number;
}

export interface TimelineEvent {
  id: string;
  timestamp: number;
  type: string;
  severity: AnalysisSeverity;
  title: string;
  explanation: string;
  whyItMatters: string;
  likelyProcesses: LikelyProcess[];
  probableCause?: string;
  confidence?: number;
  recommendations?: string[];
  hardwareStatus?: HardwareStatus;
}

export interface TimelineInsight {
  id: string;
  severity: AnalysisSeverity;
  title: string;
  summary: string;
}

const EVENT_LABELS: Record<string, string> = {
  cpu_spike: "CPU spike",
  ram_pressure: "Memory pressure",
  health_drop: "Health score drop",
  disk_spike: "Disk spike",
  large_download: "Large network activity",
  defender_scan: "Defender scan",
  windows_update_activity: "Windows Update activity",
  startup_burst: "Startup launch burst",
  large_process: "Large process appeared",
  gpu_spike: "GPU spike",
  system_restart: "Recording resumed",
  long_idle: "Idle baseline",
};

/** The display label of an event's type, or its own title for a type without one. */
export function eventLabel(event: Pick<TimelineEvent, "type" | "title">): string {
  return EVENT_LABELS[event.type] ?? event.title;
}
