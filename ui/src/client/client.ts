// The page's only road to the backend: one operation per command. Outside the shell reads
// answer demo data and writes do nothing. Inside it a failed read is never dressed up as
// data: it rejects with the backend's sentence, like a failed write, and the page keeps its
// last good figures and says the figure could not be read.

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

export const BACKEND_UNREACHABLE = "Orvane could not reach its backend.";

/** A failed read as one line for the page: the backend's sentence, or why there is none. */
export function readFailureText(failure: unknown): string {
  const text =
    typeof failure === "string"
      ? failure
      : failure instanceof Error
        ? failure.message
        : BACKEND_UNREACHABLE;
  const line = text.split("\n", 1)[0]?.trim() ?? "";
  return line === "" ? BACKEND_UNREACHABLE : line;
}

export function createClient(shell: boolean, invoker: Invoker, demo: Demo): BackendClient {
  async function read<T>(command: string, fallback: () => T): Promise<T> {
    if (!shell) return fallback();
    return (await invoker()(command, {})) as T;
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
