import { useEffect, useState } from "preact/hooks";
import { readFailureText } from "../../client/client";
import { useClient } from "../../client/context";
import type { StartupApp } from "../../client/types";
import { Page } from "../../components/Page";
import { ReadFailure } from "../../components/ReadFailure";
import { Toast, useToast } from "../../components/Toast";
import { useMounted } from "../common/useMounted";
import {
  emptyListText,
  impactLabel,
  startupSubtitle,
  toggleFailedToast,
  toggledToast,
  withEnabled,
} from "./startup_text";
import "../../components/card.css";
import "../../styles/controls.css";
import "../common/pages.css";
import "./startup.css";

export function StartupPage() {
  const client = useClient();
  const [apps, setApps] = useState<StartupApp[]>([]);
  const [loaded, setLoaded] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const [toast, showToast] = useToast();
  const mounted = useMounted();

  useEffect(() => {
    client.fetchStartupApps().then(
      (answer) => {
        if (!mounted.current) return;
        setApps(answer);
        setLoaded(true);
      },
      (failed: unknown) => {
        if (mounted.current) setFailure(readFailureText(failed));
      },
    );
  }, [client, mounted]);

  // The switch moves at once; a refusal puts back only this app's own change.
  async function toggle(app: StartupApp) {
    const next = !app.enabled;
    setApps((current) => withEnabled(current, app.id, next));
    try {
      await client.setStartupAppEnabled(app.id, next);
      if (mounted.current) showToast(toggledToast(app.name, next, client.inShell));
    } catch (failure) {
      if (!mounted.current) return;
      setApps((current) => withEnabled(current, app.id, !next));
      showToast(toggleFailedToast(app.name, failure));
    }
  }

  return (
    <Page title="Startup Apps" subtitle={startupSubtitle(apps)}>
      <ReadFailure what="the startup apps" failure={failure} />
      {apps.length === 0 ? (
        <p class="dim-line">{emptyListText(loaded, failure !== null)}</p>
      ) : (
        <div class="startup-list">
          {apps.map((app) => (
            <div class="card startup-item" key={app.id}>
              <div class="startup-text">
                <div class="startup-title">
                  <span class="startup-name">{app.name}</span>
                  <span class={`impact-badge impact-${app.impact}`}>{impactLabel(app.impact)}</span>
                </div>
                <div class="startup-publisher">{app.publisher}</div>
                <p class="startup-explanation">{app.explanation}</p>
              </div>
              <div class="startup-control">
                <span class="startup-state">{app.enabled ? "Enabled" : "Disabled"}</span>
                <button
                  class={app.enabled ? "toggle toggle-on" : "toggle"}
                  role="switch"
                  aria-checked={app.enabled}
                  aria-label={app.name}
                  onClick={() => void toggle(app)}
                >
                  <span class="toggle-thumb" />
                </button>
              </div>
            </div>
          ))}
        </div>
      )}

      <Toast text={toast} />
    </Page>
  );
}
