// The timeline's stored text: {"v":1,"s":[snapshot arrays],"e":[event objects]}, compact.
// Each record's text is kept beside the record (records never change), so that sizing the store
// after every sample costs no encoding.

import { isStoredTime } from "../frame/storage";
import { roundHalfUp } from "../format/number";
import { isHardwareStatus } from "./hardwareShape";
import {
  EMPTY_STORE,
  severityOfRank,
  severityRank,
  type LikelyProcess,
  type TimelineEvent,
  type TimelineSnapshot,
  type TimelineStore,
} from "./timeline";

const FORMAT_VERSION = 1;
const HEAD = `{"v":${String(FORMAT_VERSION)},"s":[`;
const MIDDLE = `],"e":[`;
const TAIL = "]}";

const textOf = new WeakMap<object, string>();

function remembered<T extends object>(record: T, encode: (record: T) => string): string {
  let text = textOf.get(record);
  if (text === undefined) {
    text = encode(record);
    textOf.set(record, text);
  }
  return text;
}

// JSON's shortest round-trip numbers, a value that is not finite as null. JSON.stringify hands
// back one flat string, where a template would leave a tree of a dozen pieces behind each of the
// tens of thousands of texts kept, for every garbage collection to walk.
function encodeSnapshot(s: TimelineSnapshot): string {
  return JSON.stringify([
    s.timestamp,
    roundHalfUp(s.cpu, 1),
    roundHalfUp(s.ramPct, 1),
    roundHalfUp(s.ramUsedMb, 0),
    roundHalfUp(s.diskThroughputMbps, 1),
    roundHalfUp(s.networkThroughputMbps, 1),
    roundHalfUp(s.healthScore, 0),
    Math.max(0, severityRank(s.severity)),
  ]);
}

function encodeEvent(e: TimelineEvent): string {
  return JSON.stringify({
    id: e.id,
    timestamp: e.timestamp,
    type: e.type,
    severity: e.severity,
    title: e.title,
    explanation: e.explanation,
    whyItMatters: e.whyItMatters,
    likelyProcesses: e.likelyProcesses.map(({ pid, name, cpu, ramMb }) => ({
      pid,
      name,
      cpu,
      ramMb,
    })),
    probableCause: e.probableCause,
    confidence: e.confidence,
    recommendations: e.recommendations,
    hardwareStatus: e.hardwareStatus,
  });
}

/** The stored text of one snapshot, as it stands in the stored form. */
export function snapshotText(s: TimelineSnapshot): string {
  return remembered(s, encodeSnapshot);
}

/** The stored text of one event, as it stands in the stored form. */
export function eventText(e: TimelineEvent): string {
  return remembered(e, encodeEvent);
}

/** The stored text of `store`. */
export function encodeTimeline(store: TimelineStore): string {
  return (
    HEAD +
    store.snapshots.map(snapshotText).join(",") +
    MIDDLE +
    store.events.map(eventText).join(",") +
    TAIL
  );
}

/** `list`'s snapshots as a stored array, the form of the timeline's parts kept apart. */
export function encodeSnapshots(list: readonly TimelineSnapshot[]): string {
  return `[${list.map(snapshotText).join(",")}]`;
}

/** The length of the stored text of lists whose elements' texts add up to the given lengths. */
export function storedLength(
  snapshotChars: number,
  snapshotCount: number,
  eventChars: number,
  eventCount: number,
): number {
  return (
    HEAD.length +
    snapshotChars +
    Math.max(0, snapshotCount - 1) +
    MIDDLE.length +
    eventChars +
    Math.max(0, eventCount - 1) +
    TAIL.length
  );
}

// Per snapshot list, the summed lengths of its snapshots' texts. Each sample's list is the last
// one with a few snapshots added and removed, so its sum is worked out from the last one's.
const charsOf = new WeakMap<readonly TimelineSnapshot[], number>();

/** The summed lengths of the stored texts of `list`'s snapshots, commas left out. */
export function snapshotChars(list: readonly TimelineSnapshot[]): number {
  let sum = charsOf.get(list);
  if (sum === undefined) {
    sum = 0;
    for (const s of list) sum += snapshotText(s).length;
    charsOf.set(list, sum);
  }
  return sum;
}

/** Notes that `list`'s snapshot texts add up to `chars`, as the caller has counted them. */
export function knowSnapshotChars(list: readonly TimelineSnapshot[], chars: number): void {
  charsOf.set(list, chars);
}

/** The summed lengths of the stored texts of `events`, commas left out. */
export function eventChars(events: readonly TimelineEvent[]): number {
  let sum = 0;
  for (const e of events) sum += eventText(e).length;
  return sum;
}

/** Twice the length of the stored text: two bytes per UTF-16 code unit. */
export function estimateStoredSize(store: TimelineStore): number {
  const { snapshots, events } = store;
  return (
    2 * storedLength(snapshotChars(snapshots), snapshots.length, eventChars(events), events.length)
  );
}

// Lenient number reading of a stored element.
function toNumber(value: unknown): number {
  if (typeof value === "number") return value;
  if (typeof value === "boolean") return value ? 1 : 0;
  if (value === null) return 0;
  if (typeof value === "string" && value.trim() !== "") return Number(value);
  return Number.NaN;
}

function decodeSnapshot(element: unknown): TimelineSnapshot | null {
  if (!Array.isArray(element) || element.length < 8) return null;
  const n = element.slice(0, 8).map(toNumber);
  const [timestamp = 0, cpu = 0, ramPct = 0, ramUsedMb = 0, disk = 0, network = 0, score = 0] = n;
  if (!isStoredTime(timestamp)) return null;
  return {
    timestamp,
    cpu,
    ramPct,
    ramUsedMb,
    diskThroughputMbps: disk,
    networkThroughputMbps: network,
    healthScore: score,
    severity: severityOfRank(n[7] ?? Number.NaN),
  };
}

type Fields = Record<string, unknown>;

function fields(value: unknown): Fields | null {
  return typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as Fields)
    : null;
}

function decodeProcess(value: unknown): LikelyProcess | null {
  const p = fields(value);
  if (
    !p ||
    typeof p.pid !== "number" ||
    typeof p.name !== "string" ||
    typeof p.cpu !== "number" ||
    typeof p.ramMb !== "number"
  ) {
    return null;
  }
  return { pid: p.pid, name: p.name, cpu: p.cpu, ramMb: p.ramMb };
}

function isTextList(value: unknown): value is string[] {
  return Array.isArray(value) && value.every((item) => typeof item === "string");
}

function decodeEvent(value: unknown): TimelineEvent | null {
  const e = fields(value);
  if (
    !e ||
    typeof e.id !== "string" ||
    typeof e.title !== "string" ||
    typeof e.explanation !== "string" ||
    typeof e.whyItMatters !== "string" ||
    typeof e.type !== "string" ||
    typeof e.severity !== "string" ||
    !isStoredTime(e.timestamp) ||
    !Array.isArray(e.likelyProcesses)
  ) {
    return null;
  }
  const processes = e.likelyProcesses.map(decodeProcess).filter((p) => p !== null);
  return {
    id: e.id,
    timestamp: e.timestamp,
    type: e.type,
    severity: e.severity as TimelineEvent["severity"],
    title: e.title,
    explanation: e.explanation,
    whyItMatters: e.whyItMatters,
    likelyProcesses: processes,
    ...(typeof e.probableCause === "string" && { probableCause: e.probableCause }),
    ...(typeof e.confidence === "number" && { confidence: e.confidence }),
    ...(isTextList(e.recommendations) && { recommendations: e.recommendations }),
    ...(isHardwareStatus(e.hardwareStatus) && { hardwareStatus: e.hardwareStatus }),
  };
}

/** The snapshots of a stored snapshot array; like the whole form, never fails. */
export function decodeSnapshots(text: string | null): TimelineSnapshot[] {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text ?? "null");
  } catch {
    return [];
  }
  return Array.isArray(parsed) ? parsed.map(decodeSnapshot).filter((s) => s !== null) : [];
}

/** The store in `text`; never fails: anything unreadable is left out, all of it if need be. */
export function decodeTimeline(text: string | null | undefined): TimelineStore {
  if (text === null || text === undefined) return EMPTY_STORE;
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return EMPTY_STORE;
  }
  const root = fields(parsed);
  if (!root || root.v !== FORMAT_VERSION || !Array.isArray(root.s)) return EMPTY_STORE;
  return {
    snapshots: root.s.map(decodeSnapshot).filter((s) => s !== null),
    events: Array.isArray(root.e) ? root.e.map(decodeEvent).filter((e) => e !== null) : [],
  };
}
