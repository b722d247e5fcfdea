import { useEffect, useState } from "preact/hooks";
import { readFailureText } from "../../client/client";
import { useClient } from "../../client/context";
import type { HardwareStatus } from "../../client/types";
import { Card } from "../../components/Card";
import { Page, PageWaiting } from "../../components/Page";
import { ReadFailure } from "../../components/ReadFailure";
import { UsageBar } from "../../components/UsageBar";
import { startPoller } from "../../frame/poller";
import {
  batteryDetail,
  batteryValue,
  fanValue,
  gpuUsageValue,
  hardwareStatusLabel,
  remainingText,
  temperatureValue,
} from "./hardware_text";
import "./hardware.css";
import { pageWords } from "../../client/system";

export const HARDWARE_REFRESH_MS = 30_000;
const WIDTH = 1180;

export function HardwarePage() {
  const client = useClient();
  const [status, setStatus] = useState<HardwareStatus | null>(null);
  const [failure, setFailure] = useState<string | null>(null);

  useEffect(
    () =>
      startPoller(
        () => client.fetchHardwareStatus(),
        HARDWARE_REFRESH_MS,
        (answer) => {
          setStatus(answer);
          setFailure(null);
        },
        (failed) => {
          setFailure(readFailureText(failed));
        },
      ),
    [client],
  );

  const failureLine = <ReadFailure what="the hardware status" failure={failure} />;
  if (status === null) {
    return (
      <PageWaiting title="Hardware Monitor" line="Reading hardware health signals..." width={WIDTH}>
        {failureLine}
      </PageWaiting>
    );
  }
  const { battery, cpuTemperature, diskSmart, fan, gpus } = status;

  return (
    <Page
      title="Hardware Monitor"
      subtitle={`Read-only battery, GPU, disk health, temperature, and fan signals where ${pageWords.name} exposes them.`}
      width={WIDTH}
    >
      {failureLine}
      <div class="card-grid">
        <Card title="Battery" value={batteryValue(battery)} detail={batteryDetail(battery)}>
          {battery.percentage !== null && <UsageBar pct={battery.percentage} />}
          <div class="hardware-line">
            Remaining: {remainingText(battery.estimatedRemainingSeconds)}
          </div>
          <div class="hardware-line">{battery.detail}</div>
        </Card>
        <Card
          title="CPU temperature"
          value={temperatureValue(cpuTemperature.temperatureC)}
          detail={cpuTemperature.detail}
        />
        <Card
          title="Disk health"
          value={hardwareStatusLabel(diskSmart.status)}
          detail={diskSmart.detail}
        >
          <div class="hardware-list">
            {diskSmart.disks.length === 0 ? (
              <div class="card-detail">No disk health records were returned.</div>
            ) : (
              diskSmart.disks.map((d, i) => (
                <div class="hardware-row" key={i}>
                  <span class="hardware-row-name">{d.name}</span>
                  <span class="hardware-row-status">{hardwareStatusLabel(d.status)}</span>
                </div>
              ))
            )}
          </div>
        </Card>
        <Card title="Fan speed" value={fanValue(fan.rpm)} detail={fan.detail} />
      </div>

      <h2 class="section-title">Graphics</h2>
      <div class="card-grid">
        {gpus.length === 0 ? (
          <Card title="GPU" value="Unavailable" detail={pageWords.gpuUnavailable} />
        ) : (
          gpus.map((g, i) => (
            <Card key={i} title={g.vendor} value={gpuUsageValue(g.usagePct)} detail={g.name}>
              {g.usagePct !== null && <UsageBar pct={g.usagePct} />}
            </Card>
          ))
        )}
      </div>

      <section class="card hardware-limitations">
        <h2>Limitations</h2>
        <p>
          Orvane only reads hardware information that {pageWords.name} exposes safely without
          changing settings. CPU temperature, GPU usage, and fan speed often require{" "}
          {pageWords.sensorNeeds}, so they show Unavailable when those signals are not exposed.
        </p>
      </section>
    </Page>
  );
}
