import { describe, expect, it } from "vitest";
import { NOW, quietInput } from "../../testing/checkupInput";
import { MemoryStorage } from "../../testing/memoryStorage";
import { buildCheckupReport } from "./buildCheckupReport";
import {
  CHECKUP_HISTORY_KEY,
  addCheckupReport,
  latestCheckupSummary,
  loadCheckupHistory,
  previousReport,
  saveCheckupHistory,
} from "./history";
import type { CheckupReport } from "./types";

function reportAt(timestamp: number, score?: number): CheckupReport {
  const input = quietInput();
  input.startedAt = timestamp - 6000;
  input.completedAt = timestamp;
  const report = buildCheckupReport(input);
  return score === undefined ? report : { ...report, overallHealthScore: score };
}

function storedWith(value: unknown): MemoryStorage {
  const storage = new MemoryStorage();
  storage.seed(CHECKUP_HISTORY_KEY, typeof value === "string" ? value : JSON.stringify(value));
  return storage;
}

describe("loading the checkup history", () => {
  const good = reportAt(NOW);

  it.each([
    ["missing", null],
    ["not JSON", "{oops"],
    ["not an array", { reports: [good] }],
  ])("starts empty when the stored text is %s", (_, value) => {
    const storage = value === null ? new MemoryStorage() : storedWith(value);
    expect(loadCheckupHistory(storage)).toEqual([]);
  });

  it.each([
    ["without categories", { ...good, categories: undefined }],
    ["with a text timestamp", { ...good, timestamp: String(NOW) }],
    ["with a timestamp past any date", { ...good, timestamp: 1e308 }],
    ["with a score below 0", { ...good, overallHealthScore: -1e308 }],
    ["without warnings", { ...good, warnings: undefined }],
    ["with a broken category", { ...good, categories: [{ id: "cpu" }] }],
    ["with a recommendation without points", { ...good, recommendations: [{ id: "x" }] }],
    ["without estimates", { ...good, estimates: null }],
    [
      "whose action leads to no page",
      {
        ...good,
        recommendations: [{ ...good.recommendations[0], action: { label: "Go", page: "nowhere" } }],
      },
    ],
    ["that is not an object", 42],
  ])("drops a stored report %s and keeps the rest", (_, bad) => {
    const storage = storedWith([good, bad, reportAt(NOW + 1)]);
    expect(loadCheckupHistory(storage).map((r) => r.timestamp)).toEqual([NOW, NOW + 1]);
  });

  it("keeps the last 20 of a longer stored list", () => {
    const stored = Array.from({ length: 25 }, (_, i) => reportAt(NOW + i));
    const reports = loadCheckupHistory(storedWith(stored));
    expect(reports).toHaveLength(20);
    expect(reports[0]?.timestamp).toBe(NOW + 5);
  });

  it("reads a full store, and never writes over one it could not read", () => {
    const storage = new MemoryStorage({ refuseWrites: true });
    storage.seed(CHECKUP_HISTORY_KEY, JSON.stringify([good]));
    expect(loadCheckupHistory(storage)).toEqual([good]);

    storage.options.refuseReads = true;
    const inMemory = addCheckupReport(loadCheckupHistory(storage), reportAt(NOW + 5));
    storage.options.refuseReads = false;
    storage.options.refuseWrites = false;
    // The Dashboard's read in between does not lift the block.
    expect(latestCheckupSummary(storage)?.score).toBe(good.overallHealthScore);
    expect(saveCheckupHistory(inMemory, storage)).toBe(false);
    expect(loadCheckupHistory(storage)).toEqual([good]);
    expect(loadCheckupHistory(null)).toEqual([]);
  });
});

describe("adding and saving reports", () => {
  it("drops the oldest when a 21st report comes", () => {
    let history: CheckupReport[] = [];
    for (let i = 0; i < 21; i += 1) history = addCheckupReport(history, reportAt(NOW + i));
    expect(history).toHaveLength(20);
    expect(history[0]?.timestamp).toBe(NOW + 1);
    expect(history.at(-1)?.timestamp).toBe(NOW + 20);
  });

  it("replaces a report with the same id and moves it to the end", () => {
    const first = reportAt(NOW);
    const history = [first, reportAt(NOW + 1)];
    const again = { ...first, summary: "rewritten" };
    expect(addCheckupReport(history, again).map((r) => [r.timestamp, r.summary])).toEqual([
      [NOW + 1, history[1]?.summary],
      [NOW, "rewritten"],
    ]);
  });

  it("saves compact JSON that loads back unchanged", () => {
    const storage = new MemoryStorage();
    const history = [reportAt(NOW), reportAt(NOW + 1)];
    expect(saveCheckupHistory(history, storage)).toBe(true);
    expect(storage.getItem(CHECKUP_HISTORY_KEY)).toBe(JSON.stringify(history));
    expect(loadCheckupHistory(storage)).toEqual(history);
    expect(storage.keys()).toEqual([CHECKUP_HISTORY_KEY]);
  });
});

describe("the summary and comparison", () => {
  it("gives the Dashboard the newest stored report's score, label and date", () => {
    const storage = storedWith([reportAt(NOW, 60), reportAt(NOW + 60_000, 91)]);
    expect(latestCheckupSummary(storage, "en-GB")).toEqual({
      score: 91,
      label: "Excellent",
      date: new Date(NOW + 60_000).toLocaleString("en-GB", {
        month: "short",
        day: "numeric",
        hour: "2-digit",
        minute: "2-digit",
      }),
    });
  });

  it("follows a checkup saved after the last read", () => {
    const storage = storedWith([reportAt(NOW, 60)]);
    expect(latestCheckupSummary(storage)?.score).toBe(60);
    expect(saveCheckupHistory([reportAt(NOW, 60), reportAt(NOW + 1, 75)], storage)).toBe(true);
    expect(latestCheckupSummary(storage)?.score).toBe(75);
    storage.removeItem(CHECKUP_HISTORY_KEY);
    expect(latestCheckupSummary(storage)).toBeNull();
  });

  it.each([
    ["no storage", null],
    ["nothing stored", new MemoryStorage()],
    ["garbage", storedWith("[1, 2")],
  ])("gives the Dashboard nothing with %s", (_, storage) => {
    expect(latestCheckupSummary(storage)).toBeNull();
  });

  it("compares with the newest other report that is older", () => {
    const a = reportAt(NOW);
    const b = reportAt(NOW + 1000);
    const c = reportAt(NOW + 2000);
    expect(previousReport([a, b, c], c)).toBe(b);
    // A report stored later but dated earlier still counts; a later-dated one does not.
    expect(previousReport([a, c, b], b)).toBe(a);
    expect(previousReport([a], a)).toBeNull();
    expect(previousReport([a, b], null)).toBeNull();
  });
});
