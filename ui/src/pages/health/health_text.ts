import { fixed } from "../../format/number";
import type {
  FirewallStatus,
  HardwareStatus,
  SecurityStatus,
  SystemInfo,
  TempEstimate,
  WindowsUpdateStatus,
} from "../../client/types";
import { pageWords } from "../../client/system";

// What this page accepts: an older or partial backend may leave whole records out,
// and every card must still draw with its fallback text.
export type HealthInfo = Omit<
  SystemInfo,
  "tempEstimate" | "securityStatus" | "firewallStatus" | "windowsUpdateStatus" | "hardwareStatus"
> & {
  tempEstimate?: TempEstimate | null;
  securityStatus?: SecurityStatus | null;
  firewallStatus?: FirewallStatus | null;
  windowsUpdateStatus?: WindowsUpdateStatus | null;
  hardwareStatus?: Partial<HardwareStatus> | null;
};

export interface CardText {
  title: string;
  value: string;
  detail: string;
}

// Label of a Windows or hardware check on this page. "partial" is worth a look
// here; the Hardware Monitor words it differently.
export function healthStatusLabel(status: unknown): string {
  switch (status) {
    case "ok":
    case "available":
      return "OK";
    case "attention":
    case "partial":
      return "Needs review";
    case "unavailable":
      return "Unavailable";
    default:
      return "Unknown";
  }
}

export function uptimeText(seconds: number): string {
  const days = Math.floor(seconds / 86_400);
  const hours = Math.floor((seconds % 86_400) / 3_600);
  const minutes = Math.floor((seconds % 3_600) / 60);
  const parts: string[] = [];
  if (days > 0) parts.push(`${days} day${days === 1 ? "" : "s"}`);
  if (hours > 0) parts.push(`${hours} hr${hours === 1 ? "" : "s"}`);
  parts.push(`${minutes} min`);
  return parts.join(" ");
}

// The unit is chosen before rounding, so 1023.5 MB reads "1024 MB", not "1.0 GB".
export function sizeText(bytes: unknown): string {
  if (typeof bytes !== "number" || !Number.isFinite(bytes) || bytes <= 0) return "0 MB";
  const mb = bytes / 1_048_576;
  return mb < 1024 ? `${fixed(mb, 0)} MB` : `${fixed(mb / 1024, 1)} GB`;
}

export function versionValue(version: string): string {
  const cut = version.indexOf(" (");
  return cut < 0 ? version : version.slice(0, cut);
}

export function warningIcon(severity: string): string {
  switch (severity) {
    case "info":
      return "ℹ️";
    case "warning":
      return "⚠️";
    case "critical":
      return "🔴";
    default:
      return "";
  }
}

export function usedPct(freeGb: number, totalGb: number): number {
  return ((totalGb - freeGb) / totalGb) * 100;
}

export function vitalCards(info: HealthInfo): CardText[] {
  const hw = info.hardwareStatus ?? null;
  const battery = hw?.battery ?? null;
  return [
    {
      title: "Uptime",
      value: uptimeText(info.uptimeSeconds),
      detail: "Time since your PC was last restarted. A restart now and then keeps things fresh.",
    },
    {
      title: `${pageWords.name} version`,
      value: versionValue(info.windowsVersion),
      detail: info.windowsVersion,
    },
    {
      title: "Battery",
      value:
        battery?.status === "available" && battery.percentage != null
          ? `${battery.percentage}%`
          : "Unavailable",
      detail: hw ? (battery?.detail ?? "") : "No battery data. Desktops usually report no battery.",
    },
    {
      title: "Temperature",
      value: info.temperatureC != null ? `${fixed(info.temperatureC, 0)}C` : "Unavailable",
      detail: hw
        ? (hw.cpuTemperature?.detail ?? "")
        : `CPU temperature is unavailable when ${pageWords.name} does not expose a safe sensor path.`,
    },
  ];
}

function checkCard(
  title: string,
  check: { status?: unknown; detail?: string } | null | undefined,
  missing: string,
): CardText {
  return { title, value: healthStatusLabel(check?.status), detail: check?.detail ?? missing };
}

export function windowsCheckCards(info: HealthInfo): CardText[] {
  const temp = info.tempEstimate ?? null;
  return [
    {
      title: "Temp & cache estimate",
      value: temp && temp.status !== "unknown" ? sizeText(temp.bytes) : "Unknown",
      detail: temp
        ? `${healthStatusLabel(temp.status)} · ${temp.detail}`
        : "Temp/cache estimate is unavailable.",
    },
    checkCard(pageWords.securityName, info.securityStatus, "Security status is unavailable."),
    checkCard("Firewall", info.firewallStatus, "Firewall status is unavailable."),
    checkCard(
      pageWords.updateName,
      info.windowsUpdateStatus,
      `${pageWords.updateName} status is unavailable.`,
    ),
  ];
}

export function hardwareCheckCards(info: HealthInfo): CardText[] {
  const hw = info.hardwareStatus ?? null;
  const gpus = hw?.gpus ?? [];
  const fan = hw?.fan ?? null;
  return [
    checkCard("Disk health", hw?.diskSmart, "Disk health is unavailable."),
    gpus.length > 0
      ? {
          title: "GPU",
          value: `${gpus.length} ${gpus.length === 1 ? "adapter" : "adapters"}`,
          detail: gpus.map((g) => `${g.name} (${g.vendor})`).join(" · "),
        }
      : {
          title: "GPU",
          value: "Unavailable",
          detail: pageWords.gpuCheckUnavailable,
        },
    {
      title: "Fan speed",
      value: fan?.rpm != null ? `${fan.rpm} RPM` : "Unavailable",
      detail: fan?.detail ?? "Fan speed is unavailable.",
    },
  ];
}
