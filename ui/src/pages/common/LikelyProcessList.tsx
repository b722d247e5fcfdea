import { fixed } from "../../format/number";
import type { LikelyProcess } from "../../recorder/timeline";

interface LikelyProcessListProps {
  processes: readonly LikelyProcess[];
  /** What stands in for an empty list. */
  empty: string;
  /** The page's own classes for the list and for the empty sentence. */
  listClass: string;
  emptyClass: string;
}

/** The processes busy at an event: name, CPU share and memory, or a sentence when none. */
export function LikelyProcessList({
  processes,
  empty,
  listClass,
  emptyClass,
}: LikelyProcessListProps) {
  if (processes.length === 0) return <p class={emptyClass}>{empty}</p>;
  return (
    <ul class={listClass}>
      {processes.map((p) => (
        <li key={p.pid}>
          <strong>{p.name}</strong>
          <span>CPU {fixed(p.cpu, 1)}%</span>
          <span>{fixed(p.ramMb / 1024, 1)} GB</span>
        </li>
      ))}
    </ul>
  );
}
