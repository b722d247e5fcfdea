import { Window } from "happy-dom";
import { describe, expect, it } from "vitest";
import type { AnalysisResult, AnalysisSeverity } from "../../client/types";
import { MemoryStorage } from "../../testing/memoryStorage";
import { metaLine, severityLabel } from "./analysis_text";
import {
  HISTORY_KEY,
  appendAnalysisHistory,
  loadAnalysisHistory,
  shownHistory,
  type AnalysisHistoryEntry,
} from "./history";

function freshStorage(stored?: string): Storage {
  const storage = new Window({ url: "http://localhost/" }).localStorage as unknown as Storage;
  if (stored !== undefined) storage.setItem(HISTORY_KEY, stored);
  return storage;
}

// Severity is any text here: stored data may hold words the page does not know.
function entry(i: number, severity = "minor"): AnalysisHistoryEntry {
  return {
    timestamp: 1_700_000_000_000 + i,
    healthScore: 70 + (i % 30),
    severity: severity as AnalysisSeverity,
    summary: `run ${i}`,
  };
}

const analysis = {
  healthScore: 85,
  severity: "minor",
  summary: "Steam starts with Windows.",
} as AnalysisResult;

describe("history load", () => {
  it.each([
    ["a missing key", undefined],
    ["text that is not JSON", "{not json"],
    ["JSON that is not an array", '{"timestamp":1}'],
    ["only junk elements", "[3, null, {}]"],
  ])("of %s is empty", (_, stored) => {
    expect(loadAnalysisHistory(freshStorage(stored))).toEqual([]);
  });

  it("is empty without storage", () => {
    expect(loadAnalysisHistory(null)).toEqual([]);
  });

  it("keeps the last 50 of 60 valid entries", () => {
    const sixty = Array.from({ length: 60 }, (_, i) => entry(i));
    const loaded = loadAnalysisHistory(freshStorage(JSON.stringify(sixty)));
    expect(loaded).toEqual(sixty.slice(10));
  });

  it("drops entries with a severity outside the four, or none, wrong kinds or absurd numbers", () => {
    const good = [entry(1, "healthy"), entry(2, "severe")];
    const noSeverity: Partial<AnalysisHistoryEntry> = entry(3);
    delete noSeverity.severity;
    const stored = [
      good[0],
      entry(4, "critical"),
      noSeverity,
      { ...entry(5), healthScore: "85" },
      { ...entry(6), timestamp: null },
      { ...entry(7), summary: 7 },
      { ...entry(8), timestamp: 1e308 },
      { ...entry(9), timestamp: -1 },
      { ...entry(10), healthScore: -1e308 },
      { ...entry(11), healthScore: 101 },
      good[1],
    ];
    expect(loadAnalysisHistory(freshStorage(JSON.stringify(stored)))).toEqual(good);
  });

  it("keeps only the four fields of a valid entry", () => {
    const loaded = loadAnalysisHistory(
      freshStorage(JSON.stringify([{ ...entry(1), extra: true }])),
    );
    expect(Object.keys(loaded[0] ?? {})).toEqual([
      "timestamp",
      "healthScore",
      "severity",
      "summary",
    ]);
  });
});

describe("history append", () => {
  it("stores compactly, fields in order, and leaves no probe behind", () => {
    const storage = freshStorage();
    const history = appendAnalysisHistory([], analysis, 1234, storage);
    expect(history).toEqual([
      {
        timestamp: 1234,
        healthScore: 85,
        severity: "minor",
        summary: "Steam starts with Windows.",
      },
    ]);
    expect(storage.getItem(HISTORY_KEY)).toBe(
      '[{"timestamp":1234,"healthScore":85,"severity":"minor","summary":"Steam starts with Windows."}]',
    );
    expect(storage.getItem(`${HISTORY_KEY}.probe`)).toBeNull();
    expect(storage.length).toBe(1);
  });

  it("keeps the newest 50 and round-trips through load", () => {
    const storage = freshStorage();
    let history: AnalysisHistoryEntry[] = Array.from({ length: 50 }, (_, i) => entry(i));
    history = appendAnalysisHistory(history, analysis, 99, storage);
    expect(history).toHaveLength(50);
    expect(history[0]).toEqual(entry(1));
    expect(loadAnalysisHistory(storage)).toEqual(history);
  });

  it("keeps an unknown severity in memory but drops it at the next load", () => {
    const storage = freshStorage();
    const history = appendAnalysisHistory(
      [entry(1)],
      { ...analysis, severity: "critical" } as unknown as AnalysisResult,
      5,
      storage,
    );
    expect(history).toHaveLength(2);
    expect(loadAnalysisHistory(storage)).toEqual([entry(1)]);
  });

  it("grows in memory without storage", () => {
    const history = appendAnalysisHistory(
      appendAnalysisHistory([], analysis, 1, null),
      analysis,
      2,
      null,
    );
    expect(history.map((e) => e.timestamp)).toEqual([1, 2]);
  });
});

describe("history in a full or locked store", () => {
  const twenty = Array.from({ length: 20 }, (_, i) => entry(i));

  it("loads a full store and, once space frees, adds to it instead of replacing it", () => {
    const full = new MemoryStorage({ refuseWrites: true });
    full.seed(HISTORY_KEY, JSON.stringify(twenty));
    let history = loadAnalysisHistory(full);
    expect(history).toEqual(twenty);
    history = appendAnalysisHistory(history, analysis, 2_000_000_000_000, full);
    expect(loadAnalysisHistory(full)).toEqual(twenty);
    full.options.refuseWrites = false;
    history = appendAnalysisHistory(history, analysis, 2_000_000_000_001, full);
    expect(history).toHaveLength(22);
    expect(loadAnalysisHistory(full)).toEqual(history);
    expect(loadAnalysisHistory(full).slice(0, 20)).toEqual(twenty);
  });

  it("never writes over a store it could not read, while the page still grows its history", () => {
    const locked = new MemoryStorage({ refuseReads: true });
    locked.seed(HISTORY_KEY, JSON.stringify(twenty));
    let history = loadAnalysisHistory(locked);
    expect(history).toEqual([]);
    locked.options.refuseReads = false;
    for (let i = 0; i < 6; i++) history = appendAnalysisHistory(history, analysis, i, locked);
    expect(history).toHaveLength(6);
    expect(loadAnalysisHistory(locked)).toEqual(twenty);
  });
});

describe("history shown", () => {
  it("lists the newest ten, newest first", () => {
    const twelve = Array.from({ length: 12 }, (_, i) => entry(i));
    expect(shownHistory(twelve).map((e) => e.summary)).toEqual([
      "run 11",
      "run 10",
      "run 9",
      "run 8",
      "run 7",
      "run 6",
      "run 5",
      "run 4",
      "run 3",
      "run 2",
    ]);
  });
});

describe("analysis texts", () => {
  it.each([
    ["healthy", "Healthy"],
    ["minor", "Minor Issues"],
    ["moderate", "Moderate"],
    ["severe", "Severe"],
  ])("severity %j reads %j", (s, label) => {
    expect(severityLabel(s)).toBe(label);
  });

  it("writes the meta line with one decimal", () => {
    expect(metaLine(84, 12.345)).toBe("Confidence 84% · Analyzed in 12.3 ms");
    expect(metaLine(78, 1.5)).toBe("Confidence 78% · Analyzed in 1.5 ms");
  });
});
