// Which system the page speaks of. Only the real window knows: the Linux shell's web view
// names Linux in its user agent, the Windows shell's names Windows. The browser preview shows
// the demo PC, which is a Windows PC, whatever browser shows it.

import { inShell } from "./bridge";

export type PageSystem = "windows" | "linux";

export function detectSystem(shell: boolean, userAgent: string): PageSystem {
  return shell && /\bLinux\b/.test(userAgent) && !/\bAndroid\b/.test(userAgent)
    ? "linux"
    : "windows";
}

/** The words the page's fixed sentences use for the system and its own sources. */
export interface SystemWords {
  /** The system itself, as in "… has been running for 3 days." */
  name: string;
  /** Where the startup list comes from, as in "No startup apps found in …". */
  startupSource: string;
  /** When startup apps start, as in "These apps launch automatically …." */
  startupWhen: string;
  uptimeLabel: string;
  /** The update check's title, as in "… status is unavailable." */
  updateName: string;
  /** The update check inside a sentence, as in "Orvane could not read … status." */
  updateInSentence: string;
  /** The automatic-update switch, as in "… enabled: Yes." */
  updateSwitch: string;
  securityName: string;
  /** The antivirus source, as in "Orvane could not read … status." */
  securitySource: string;
  firewallName: string;
  /** No display adapter was read: the Hardware Monitor's sentence, then System Health's. */
  gpuUnavailable: string;
  gpuCheckUnavailable: string;
  /** What hardware sensors often need, as in "… often require …". */
  sensorNeeds: string;
}

const WORDS: Readonly<Record<PageSystem, SystemWords>> = {
  windows: {
    name: "Windows",
    startupSource: "the Windows registry",
    startupWhen: "when Windows starts",
    uptimeLabel: "Windows uptime",
    updateName: "Windows Update",
    updateInSentence: "Windows Update",
    updateSwitch: "Windows Update service",
    securityName: "Windows Security",
    securitySource: "Defender",
    firewallName: "Windows Firewall",
    gpuUnavailable:
      "Windows did not expose display adapter identity through the safe registry path.",
    gpuCheckUnavailable: "GPU identity was unavailable through the safe Windows registry path.",
    sensorNeeds: "vendor drivers, privileged sensor APIs, or PDH/ETW integration",
  },
  linux: {
    name: "Linux",
    startupSource: "the autostart folders",
    startupWhen: "when you sign in",
    uptimeLabel: "System uptime",
    updateName: "System update",
    updateInSentence: "the system update",
    updateSwitch: "Automatic updates",
    securityName: "Antivirus",
    securitySource: "antivirus",
    firewallName: "Firewall",
    gpuUnavailable: "Orvane does not read display adapters on Linux.",
    gpuCheckUnavailable: "Orvane does not read display adapters on Linux.",
    sensorNeeds: "vendor drivers, privileged sensor APIs, or kernel sensor modules",
  },
};

export function systemWords(system: PageSystem): SystemWords {
  return WORDS[system];
}

/** The words of the system this page runs on, decided once when the script loads. */
export const pageWords: SystemWords = systemWords(
  detectSystem(inShell, typeof navigator === "undefined" ? "" : navigator.userAgent),
);
