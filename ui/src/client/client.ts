// The page's only road to the backend: one operation per command. Reads never fail (demo data
// stands in outside the shell and for a read the shell could not answer); writes do nothing
// outside the shell and pass the backend's error sentence on inside it.

import type { Demo } from "./demo";
import type {
  AnalysisResult,
  HardwareStatus,
  LiveMetrics,
  ProcessEntry,
  StartupApp,
  SystemInfo,
} from "./types";

export interface BackendClient {
  readonly inShell: boolean;
  fetchMetrics: () => Promise<LiveMetrics>;
  fetchProcesses: () => Promise<ProcessEntry[]>;
  fetchStartupApps: () => Promise<StartupApp[]>;
  fetchSystemInfo: () => Promise<SystemInfo>;
  fetchHardwareStatus: () => Promise<HardwareStatus>;
  runAnalysis: () => Promise<AnalysisResult>;
  setStartupAppEnabled: (id: string, enabled: boolean) => Promise<void>;
  endTask: (pid: number) => Promise<void>;
}

type Invoker = () => (command: string, args?: Record<string, unknown>) => Promise<unknown>;

export function createClient(shell: boolean, invoker: Invoker, demo: Demo): BackendClient {
  async function read<T>(command: string, fallback: () => T): Promise<T> {
    if (!shell) return fallback();
    try {
      return (await invoker()(command, {})) as T;
    } catch {
      return fallback();
    }
  }

  async function write(command: string, args: Record<string, unknown>): Promise<void> {
    if (!shell) return;
    await invoker()(command, args);
  }

  return {
    inShell: shell,
    fetchMetrics: () => read("get_metrics", demo.metrics),
    fetchProcesses: () => read("get_processes", demo.processes),
    fetchStartupApps: () => read("get_startup_apps", demo.startupApps),
    fetchSystemInfo: () => read("get_system_info", demo.systemInfo),
    fetchHardwareStatus: () => read("get_hardware_status", demo.hardwareStatus),
    runAnalysis: () => read("analyze_system", demo.analysis),
    setStartupAppEnabled: (id, enabled) => write("set_startup_app_enabled", { id, enabled }),
    endTask: (pid) => write("end_task", { pid }),
  };
}
