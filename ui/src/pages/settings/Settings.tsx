import type { ComponentChildren } from "preact";
import { Page } from "../../components/Page";
import { REFRESH_CHOICES, type RefreshMs } from "../../frame/refresh";
import "../../components/card.css";
import "../../styles/controls.css";
import "./settings.css";
import { pageWords } from "../../client/system";

const CHIP_LABELS: Record<RefreshMs, string> = {
  1000: "Fast (1s)",
  2000: "Normal (2s)",
  5000: "Relaxed (5s)",
};

interface SettingsProps {
  refreshMs: RefreshMs;
  onRefreshMsChange: (ms: RefreshMs) => void;
}

function SettingsItem(props: { label: string; line: string; children?: ComponentChildren }) {
  return (
    <div class="card settings-item">
      <div class="settings-text">
        <div class="settings-label">{props.label}</div>
        <div class="settings-line">{props.line}</div>
      </div>
      {props.children && <div class="settings-control">{props.children}</div>}
    </div>
  );
}

export function Settings({ refreshMs, onRefreshMsChange }: SettingsProps) {
  return (
    <Page title="Settings" subtitle="Tune how Orvane looks and behaves.">
      <div class="settings-list">
        <SettingsItem label="Refresh rate" line="How often the Dashboard updates its readings.">
          <div class="chip-row">
            {REFRESH_CHOICES.map((ms) => (
              <button
                key={ms}
                type="button"
                class={ms === refreshMs ? "chip chip-active" : "chip"}
                aria-pressed={ms === refreshMs}
                onClick={() => {
                  onRefreshMsChange(ms);
                }}
              >
                {CHIP_LABELS[ms]}
              </button>
            ))}
          </div>
        </SettingsItem>
        <SettingsItem label="Theme" line="Dark theme is on. A light theme is planned.">
          <button type="button" class="chip chip-active" aria-pressed="true">
            Dark
          </button>
        </SettingsItem>
        <SettingsItem label="Launch Orvane at startup" line="Coming soon.">
          <button
            type="button"
            class="toggle"
            role="switch"
            aria-checked="false"
            aria-label="Launch Orvane at startup"
            disabled
          >
            <span class="toggle-thumb" />
          </button>
        </SettingsItem>
        <SettingsItem
          label="About"
          line={`Orvane 1.3.0 — real ${pageWords.name} data in the desktop app, safe mock data in browser preview.`}
        />
      </div>
    </Page>
  );
}
