import type { ProcessEntry } from "../../client/types";

export type SortKey = "cpu" | "ramMb";

// Filters by the trimmed, lower-cased query and sorts largest first. The sort is
// stable, so rows with equal values keep the order the backend listed them in.
export function visibleRows(
  list: readonly ProcessEntry[],
  search: string,
  sortKey: SortKey,
): ProcessEntry[] {
  const query = search.trim().toLowerCase();
  const kept = query === "" ? [...list] : list.filter((p) => p.name.toLowerCase().includes(query));
  return kept.sort((a, b) => b[sortKey] - a[sortKey]);
}

// The rows in the order the user last saw them, while the pointer or focus is in the table:
// figures update, nobody's row jumps away under the pointer. Rows that are gone drop out;
// new ones follow in their own sorted order.
export function heldOrder(
  rows: readonly ProcessEntry[],
  seenPids: readonly number[],
): ProcessEntry[] {
  const place = new Map(seenPids.map((pid, index) => [pid, index]));
  const seen = rows.filter((p) => place.has(p.pid));
  seen.sort((a, b) => (place.get(a.pid) ?? 0) - (place.get(b.pid) ?? 0));
  return [...seen, ...rows.filter((p) => !place.has(p.pid))];
}

// "not responding" -> "proc-status-not-responding": only the first space turns into a hyphen.
export function statusClass(status: string): string {
  return `proc-status-${status.replace(" ", "-")}`;
}

// Before any list has arrived the table waits, or says that no list could be read.
export function emptyTableText(loading: boolean, search: string, failed = false): string {
  if (loading) return failed ? "The process list could not be read." : "Loading processes...";
  return `No processes match "${search}".`;
}

export function confirmEndText(name: string, pid: number): string {
  return `End ${name} (PID ${pid})?\n\nAny unsaved work in that app may be lost.`;
}

export function endedToast(name: string, inShell: boolean): string {
  return inShell ? `Ended ${name}.` : `Preview: removed ${name} from the mock list.`;
}

export function endFailureText(failure: unknown): string {
  if (typeof failure === "string") return failure;
  if (failure instanceof Error) return failure.message;
  if (
    typeof failure === "object" &&
    failure !== null &&
    typeof (failure as { message?: unknown }).message === "string"
  ) {
    return (failure as { message: string }).message;
  }
  return "failed kill: Orvane could not end that process.";
}
