import { Fragment } from "preact";
import { useEffect, useMemo, useRef, useState } from "preact/hooks";
import { readFailureText } from "../../client/client";
import { useClient } from "../../client/context";
import type { ProcessEntry } from "../../client/types";
import { startPoller } from "../../frame/poller";
import { fixed } from "../../format/number";
import { Page } from "../../components/Page";
import { ReadFailure } from "../../components/ReadFailure";
import { Toast, useToast } from "../../components/Toast";
import { useMounted } from "../common/useMounted";
import { explainProcess } from "./explanations";
import {
  type SortKey,
  confirmEndText,
  emptyTableText,
  endFailureText,
  endedToast,
  heldOrder,
  statusClass,
  visibleRows,
} from "./rows";
import "../../components/card.css";
import "../../styles/controls.css";
import "./processes.css";

export const PROCESS_REFRESH_MS = 2500;
const COLUMNS = 8;

export function ProcessesPage() {
  const client = useClient();
  const [list, setList] = useState<ProcessEntry[]>([]);
  const [loading, setLoading] = useState(true);
  const [failure, setFailure] = useState<string | null>(null);
  const [search, setSearch] = useState("");
  const [sortKey, setSortKey] = useState<SortKey>("cpu");
  const [expandedPid, setExpandedPid] = useState<number | null>(null);
  const [endingPid, setEndingPid] = useState<number | null>(null);
  const [toast, showToast] = useToast();
  const mounted = useMounted();

  useEffect(
    () =>
      startPoller(
        () => client.fetchProcesses(),
        PROCESS_REFRESH_MS,
        (answer) => {
          setList(answer);
          setLoading(false);
          setFailure(null);
        },
        // The last list stays; only rows the backend listed can be ended.
        (failed) => {
          setFailure(readFailureText(failed));
        },
      ),
    [client],
  );

  const sorted = useMemo(() => visibleRows(list, search, sortKey), [list, search, sortKey]);
  // While the pointer or keyboard focus is in the table its rows hold still; they re-sort
  // when both have left.
  const [heldPids, setHeldPids] = useState<number[] | null>(null);
  const inside = useRef({ pointer: false, focus: false });
  const rows = useMemo(() => (heldPids ? heldOrder(sorted, heldPids) : sorted), [sorted, heldPids]);
  const hold = (by: "pointer" | "focus") => {
    inside.current[by] = true;
    setHeldPids((held) => held ?? rows.map((p) => p.pid));
  };
  const release = (by: "pointer" | "focus") => {
    inside.current[by] = false;
    if (!inside.current.pointer && !inside.current.focus) setHeldPids(null);
  };

  async function endTask(p: ProcessEntry) {
    if (!window.confirm(confirmEndText(p.name, p.pid))) return;
    setEndingPid(p.pid);
    try {
      await client.endTask(p.pid);
    } catch (refused) {
      if (mounted.current) showToast(endFailureText(refused));
      setEndingPid((ending) => (ending === p.pid ? null : ending));
      return;
    }
    try {
      const withoutEnded = (current: ProcessEntry[]) => current.filter((q) => q.pid !== p.pid);
      if (client.inShell) {
        try {
          const fresh = await client.fetchProcesses();
          if (mounted.current) {
            setList(fresh);
            setFailure(null);
          }
        } catch (failed) {
          // The process has ended all the same; the rest of the list is the last one read.
          if (mounted.current) {
            setList(withoutEnded);
            setFailure(readFailureText(failed));
          }
        }
      } else {
        setList(withoutEnded);
      }
      setExpandedPid((open) => (open === p.pid ? null : open));
      if (mounted.current) showToast(endedToast(p.name, client.inShell));
    } finally {
      // A newer end task may have taken the mark over; its own end clears it.
      setEndingPid((ending) => (ending === p.pid ? null : ending));
    }
  }

  return (
    <Page
      title="Processes"
      subtitle="Everything running on your PC right now, sorted by what's using the most."
    >
      <ReadFailure what="the process list" failure={failure} />
      <div class="toolbar">
        <input
          class="search-input"
          type="search"
          placeholder="Search processes…"
          aria-label="Search processes"
          value={search}
          onInput={(e) => {
            setSearch(e.currentTarget.value);
          }}
        />
        <div class="processes-sort">
          <span class="processes-sort-label">Sort by</span>
          <SortChip label="CPU" value="cpu" current={sortKey} onPick={setSortKey} />
          <SortChip label="RAM" value="ramMb" current={sortKey} onPick={setSortKey} />
        </div>
      </div>

      <div
        class="card processes-card"
        onPointerEnter={() => {
          hold("pointer");
        }}
        onPointerLeave={() => {
          release("pointer");
        }}
        onFocusIn={() => {
          hold("focus");
        }}
        onFocusOut={(e) => {
          if (!e.currentTarget.contains(e.relatedTarget as Node | null)) release("focus");
        }}
      >
        <table class="process-table">
          <thead>
            <tr>
              <th>Name</th>
              <th>PID</th>
              <th class="processes-num">CPU %</th>
              <th class="processes-num">RAM (MB)</th>
              <th class="processes-num processes-wrap">Disk (MB/s)</th>
              <th class="processes-num processes-wrap">Network (Mbps)</th>
              <th>Status</th>
              <th aria-label="Actions" />
            </tr>
          </thead>
          <tbody>
            {rows.length === 0 && (
              <tr>
                <td class="processes-empty" colSpan={COLUMNS}>
                  {emptyTableText(loading, search, failure !== null)}
                </td>
              </tr>
            )}
            {rows.map((p) => (
              <Fragment key={p.pid}>
                <tr class={p.status === "not responding" ? "row-warning" : undefined}>
                  <td class="processes-name" title={p.name}>
                    {p.name}
                  </td>
                  <td class="processes-pid">{p.pid}</td>
                  <td class="processes-num">{fixed(p.cpu, 1)}</td>
                  <td class="processes-num">{fixed(p.ramMb, 0)}</td>
                  <td class="processes-num">{fixed(p.diskMbps, 1)}</td>
                  <td class="processes-num">{fixed(p.netMbps, 1)}</td>
                  <td>
                    <span class={`processes-status ${statusClass(p.status)}`}>{p.status}</span>
                  </td>
                  <td>
                    <div class="processes-actions">
                      <button
                        class="btn btn-ghost"
                        aria-label={`Explain ${p.name} (PID ${p.pid})`}
                        aria-expanded={expandedPid === p.pid}
                        onClick={() => {
                          setExpandedPid((open) => (open === p.pid ? null : p.pid));
                        }}
                      >
                        Explain
                      </button>
                      <button
                        class="btn btn-danger"
                        aria-label={`${endingPid === p.pid ? "Ending" : "End Task"} ${p.name} (PID ${p.pid})`}
                        disabled={endingPid === p.pid}
                        onClick={() => void endTask(p)}
                      >
                        {endingPid === p.pid ? "Ending..." : "End Task"}
                      </button>
                    </div>
                  </td>
                </tr>
                {expandedPid === p.pid && (
                  <tr class="processes-explain">
                    <td colSpan={COLUMNS}>{explainProcess(p.name)}</td>
                  </tr>
                )}
              </Fragment>
            ))}
          </tbody>
        </table>
      </div>

      <Toast text={toast} />
    </Page>
  );
}

function SortChip(props: {
  label: string;
  value: SortKey;
  current: SortKey;
  onPick: (key: SortKey) => void;
}) {
  const active = props.value === props.current;
  return (
    <button
      class={active ? "chip chip-active" : "chip"}
      aria-pressed={active}
      onClick={() => {
        props.onPick(props.value);
      }}
    >
      {props.label}
    </button>
  );
}
