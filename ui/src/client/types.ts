// The backend's wire records, key for key as the commands send them.

export type LiveStatus = "healthy" | "pressure" | "slowdown";

export interface RamUsage {
  usedMb: number;
  totalMb: number;
}

export interface DiskThroughput {
  readMbps: number;
  writeMbps: number;
  activePct: number;
}

export interface NetworkThroughput {
  downMbps: number;
  upMbps: number;
}

export interface GpuLoad {
  name: string;
  usagePct: number;
}

export interface LiveMetrics {
  cpu: number;
  ram: RamUsage;
  disk: DiskThroughput;
  network: NetworkThroughput;
  gpu: GpuLoad | null;
  status: LiveStatus;
}

export interface ProcessEntry {
  pid: number;
  name: string;
  cpu: number;
  ramMb: number;
  diskMbps: number;
  netMbps: number;
  status: string;
}

export interface StartupApp {
  id: string;
  name: string;
  publisher: string;
  impact: string;
  enabled: boolean;
  explanation: string;
}

export interface BatteryStatus {
  status: string;
  percentage: number | null;
  chargingState: string;
  acPowerState: string;
  estimatedRemainingSeconds: number | null;
  detail: string;
}

export interface CpuTemperature {
  status: string;
  temperatureC: number | null;
  detail: string;
}

export interface GpuInfo {
  name: string;
  vendor: string;
  usagePct: number | null;
}

export interface DiskHealthEntry {
  name: string;
  status: string;
  detail: string;
}

export interface DiskHealth {
  status: string;
  disks: DiskHealthEntry[];
  detail: string;
}

export interface FanStatus {
  status: string;
  rpm: number | null;
  detail: string;
}

export interface HardwareStatus {
  battery: BatteryStatus;
  cpuTemperature: CpuTemperature;
  gpus: GpuInfo[];
  diskSmart: DiskHealth;
  fan: FanStatus;
}

export interface DiskSpace {
  name: string;
  freeGb: number;
  totalGb: number;
}

export interface BatteryBrief {
  percent: number;
  charging: boolean;
}

export interface HealthWarning {
  severity: "critical" | "warning" | "info";
  title: string;
  detail: string;
}

export interface TempEstimate {
  status: string;
  bytes: number;
  locationsScanned: number;
  inaccessibleEntries: number;
  detail: string;
}

export interface SecurityStatus {
  status: string;
  antivirus: string;
  realTimeProtection: boolean | null;
  detail: string;
}

export interface FirewallStatus {
  status: string;
  domainEnabled: boolean | null;
  privateEnabled: boolean | null;
  publicEnabled: boolean | null;
  detail: string;
}

export interface WindowsUpdateStatus {
  status: string;
  pendingReboot: boolean | null;
  serviceEnabled: boolean | null;
  detail: string;
}

export interface SystemInfo {
  uptimeSeconds: number;
  windowsVersion: string;
  disks: DiskSpace[];
  battery: BatteryBrief | null;
  temperatureC: number | null;
  warnings: HealthWarning[];
  tempEstimate: TempEstimate;
  securityStatus: SecurityStatus;
  firewallStatus: FirewallStatus;
  windowsUpdateStatus: WindowsUpdateStatus;
  hardwareStatus: HardwareStatus;
}

export type IssueSeverity = "minor" | "moderate" | "severe";
export type AnalysisSeverity = "healthy" | IssueSeverity;

export interface DiagnosedIssue {
  id: string;
  title: string;
  severity: IssueSeverity;
  explanation: string;
  whyItMatters: string;
  recommendedAction: string;
  estimatedImprovement: string;
  confidenceScore: number;
  impactPoints: number;
}

export interface Recommendation {
  issueId: string;
  title: string;
  action: string;
  reason: string;
  priority: number;
  estimatedImprovement: string;
}

export interface AnalysisResult {
  healthScore: number;
  severity: AnalysisSeverity;
  summary: string;
  issues: DiagnosedIssue[];
  recommendations: Recommendation[];
  estimatedPerformanceImpact: string;
  confidenceScore: number;
  analysisDurationMs: number;
}
