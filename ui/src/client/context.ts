// Pages reach the backend through the client the frame provides, never through a module-level
// one, so a test can hand any page a fake.

import { createContext } from "preact";
import { useContext } from "preact/hooks";
import type { BackendClient } from "./client";

export const ClientContext = createContext<BackendClient | null>(null);

/** The backend client of the frame around this component. */
export function useClient(): BackendClient {
  const client = useContext(ClientContext);
  if (client === null) throw new Error("useClient needs a ClientContext.Provider around the page");
  return client;
}
