import "./readFailure.css";

/**
 * One line saying that a figure could not be read, with the backend's sentence; nothing
 * while the last read worked. What the page shows beside it is the last good data, if any.
 */
export function ReadFailure({ what, failure }: { what: string; failure: string | null }) {
  if (failure === null) return null;
  const line = `Could not read ${what}: ${failure}`;
  return (
    <p class="read-failure" role="status" title={line}>
      {line}
    </p>
  );
}
