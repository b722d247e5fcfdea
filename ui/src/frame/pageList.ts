// The eleven pages in sidebar order.

export const PAGE_IDS = [
  "dashboard",
  "processes",
  "startup",
  "health",
  "hardware",
  "checkup",
  "recorder",
  "analysis",
  "timeline",
  "assistant",
  "settings",
] as const;

export type PageId = (typeof PAGE_IDS)[number];

export const PAGE_LABELS: Record<PageId, string> = {
  dashboard: "Dashboard",
  processes: "Processes",
  startup: "Startup Apps",
  health: "System Health",
  hardware: "Hardware Monitor",
  checkup: "PC Checkup",
  recorder: "Performance Recorder",
  analysis: "Performance Analysis",
  timeline: "Performance Timeline",
  assistant: "Assistant",
  settings: "Settings",
};
