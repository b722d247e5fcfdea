import { render } from "@testing-library/preact";
import type { ComponentChild } from "preact";
import type { BackendClient } from "../client/client";
import { ClientContext } from "../client/context";

function unexpected(name: string) {
  return () => Promise.reject(new Error(`${name} was not expected in this test`));
}

/** A backend inside the shell whose every operation fails unless the test gives it. */
export function fakeClient(given: Partial<BackendClient> = {}): BackendClient {
  return {
    inShell: true,
    fetchMetrics: unexpected("fetchMetrics"),
    fetchProcesses: unexpected("fetchProcesses"),
    fetchStartupApps: unexpected("fetchStartupApps"),
    fetchSystemInfo: unexpected("fetchSystemInfo"),
    fetchHardwareStatus: unexpected("fetchHardwareStatus"),
    runAnalysis: unexpected("runAnalysis"),
    setStartupAppEnabled: unexpected("setStartupAppEnabled"),
    endTask: unexpected("endTask"),
    ...given,
  };
}

/** Renders a page the way the frame does: under this client. */
export function renderWithClient(client: BackendClient, page: ComponentChild) {
  return render(<ClientContext.Provider value={client}>{page}</ClientContext.Provider>);
}
