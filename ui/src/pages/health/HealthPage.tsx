import { useEffect, useState } from "preact/hooks";
import { readFailureText } from "../../client/client";
import { useClient } from "../../client/context";
import { Card } from "../../components/Card";
import { Page, PageWaiting } from "../../components/Page";
import { ReadFailure } from "../../components/ReadFailure";
import { UsageBar } from "../../components/UsageBar";
import { startPoller } from "../../frame/poller";
import { fixed } from "../../format/number";
import {
  type CardText,
  type HealthInfo,
  hardwareCheckCards,
  usedPct,
  vitalCards,
  warningIcon,
  windowsCheckCards,
} from "./health_text";
import "../common/pages.css";
import "./health.css";
import { pageWords } from "../../client/system";

export const HEALTH_REFRESH_MS = 30_000;

export function HealthPage() {
  const client = useClient();
  const [info, setInfo] = useState<HealthInfo | null>(null);
  const [failure, setFailure] = useState<string | null>(null);

  useEffect(
    () =>
      startPoller(
        () => client.fetchSystemInfo(),
        HEALTH_REFRESH_MS,
        (answer) => {
          setInfo(answer);
          setFailure(null);
        },
        (failed) => {
          setFailure(readFailureText(failed));
        },
      ),
    [client],
  );

  const failureLine = <ReadFailure what="the system information" failure={failure} />;
  if (info === null) {
    return (
      <PageWaiting title="System Health" line="Checking your system…">
        {failureLine}
      </PageWaiting>
    );
  }

  return (
    <Page title="System Health" subtitle="The vitals of your PC at a glance.">
      {failureLine}
      <CardGrid cards={vitalCards(info)} />

      <h2 class="section-title">Storage</h2>
      <div class="card-grid">
        {info.disks.map((d, i) => (
          <Card
            key={`${i}:${d.name}`}
            title={d.name}
            value={`${fixed(d.freeGb, 0)} GB free`}
            detail={`of ${fixed(d.totalGb, 0)} GB total`}
          >
            <UsageBar pct={usedPct(d.freeGb, d.totalGb)} />
          </Card>
        ))}
      </div>

      <h2 class="section-title">{pageWords.name} Checks</h2>
      <CardGrid cards={windowsCheckCards(info)} />

      <h2 class="section-title">Hardware Checks</h2>
      <CardGrid cards={hardwareCheckCards(info)} />

      <h2 class="section-title">Warnings</h2>
      <div class="card warnings-panel">
        {info.warnings.length === 0 ? (
          <p class="dim-line">No warnings — everything looks good.</p>
        ) : (
          info.warnings.map((w, i) => (
            <div class="warning-item" key={i}>
              <span class="icon" aria-hidden="true">
                {warningIcon(w.severity)}
              </span>
              <div>
                <div class="warning-title">{w.title}</div>
                <div class="warning-detail">{w.detail}</div>
              </div>
            </div>
          ))
        )}
      </div>
    </Page>
  );
}

function CardGrid({ cards }: { cards: CardText[] }) {
  return (
    <div class="card-grid">
      {cards.map((c) => (
        <Card key={c.title} title={c.title} value={c.value} detail={c.detail} />
      ))}
    </div>
  );
}
