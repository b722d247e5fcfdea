import { describe, expect, it } from "vitest";
import { MemoryStorage } from "../testing/memoryStorage";
import { T0, event, snap } from "../testing/timeline";
import { encodeTimeline } from "./storedForm";
import { TIMELINE_KEY, type TimelineSnapshot, type TimelineStore } from "./timeline";
import { PARTS_PER_STEP, PART_SIZE, localTimelineStorage } from "./timelineStorage";

/** Memory storage that notes the keys written and can refuse to read one key. */
class WatchedStorage extends MemoryStorage {
  written: string[] = [];
  unreadable = "";
  override setItem(key: string, value: string): void {
    super.setItem(key, value);
    if (!key.endsWith(".probe")) this.written.push(key);
  }
  override getItem(key: string): string | null {
    if (key === this.unreadable) throw new DOMException("locked", "SecurityError");
    return super.getItem(key);
  }
}

const snaps = (from: number, count: number): TimelineSnapshot[] =>
  Array.from({ length: count }, (_, i) => snap(T0 + (from + i) * 1000, { cpu: (from + i) % 100 }));

const reload = (storage: Storage) => encodeTimeline(localTimelineStorage(storage).load());

describe("the stored timeline", () => {
  it("loads after every save exactly what was saved", () => {
    const storage = new WatchedStorage();
    const saver = localTimelineStorage(storage);
    saver.load();
    const all = snaps(0, 3 * PART_SIZE);
    const events = [event("cpu_spike", T0 + 5000)];
    const stores: TimelineStore[] = [
      { snapshots: all.slice(0, 1), events: [] },
      { snapshots: all.slice(0, PART_SIZE + 2), events }, // a second part begun
      { snapshots: all.slice(1, PART_SIZE + 3), events }, // the oldest went, one came
      { snapshots: all.slice(PART_SIZE + 1, 2 * PART_SIZE + 10), events }, // a part and more went
      { snapshots: all.slice(PART_SIZE + 1, 2 * PART_SIZE + 10), events: [] }, // events only
      { snapshots: [...all.slice(0, 4), ...all.slice(6, 9)], events }, // another list
      { snapshots: [], events },
      { snapshots: all, events: [...events, event("disk_spike", T0 + 9000)] },
    ];
    for (const store of stores) {
      expect(saver.save(store)).toBe(true);
      expect(reload(storage)).toBe(encodeTimeline(store));
    }
    // Parts no longer in use are gone.
    const parts = storage.keys().filter((key) => key.startsWith(`${TIMELINE_KEY}.s`));
    expect(parts).toHaveLength(3);
  });

  it("loads in steps of a few parts exactly what a whole load gives, and saves on from it", () => {
    const storage = new MemoryStorage();
    const all = snaps(0, 2 * PARTS_PER_STEP * PART_SIZE + 1);
    const stored = { snapshots: all, events: [event("cpu_spike", T0)] };
    localTimelineStorage(storage).save(stored);

    const stepwise = localTimelineStorage(storage);
    const steps = stepwise.loadInSteps();
    let step = steps.next();
    let pauses = 0;
    for (; !step.done; step = steps.next()) pauses += 1;
    expect(pauses).toBe(2);
    expect(encodeTimeline(step.value)).toBe(encodeTimeline(stored));

    const next = { snapshots: [...all.slice(1), snap(T0 + all.length * 1000)], events: [] };
    expect(stepwise.save(next)).toBe(true);
    expect(reload(storage)).toBe(encodeTimeline(next));
  });

  it("writes only the parts a usual sample changed", () => {
    const storage = new WatchedStorage();
    const saver = localTimelineStorage(storage);
    saver.load();
    const all = snaps(0, 4 * PART_SIZE);
    const events = [event("cpu_spike", T0)];
    saver.save({ snapshots: all.slice(0, 3 * PART_SIZE + 10), events });
    storage.written = [];
    // The budget took the oldest snapshot and the new one came.
    saver.save({ snapshots: all.slice(1, 3 * PART_SIZE + 11), events });
    expect(storage.written).toEqual([`${TIMELINE_KEY}.s0`, `${TIMELINE_KEY}.s3`]);
  });

  it("splits a timeline stored whole at the first save and drops parts left beside it", () => {
    const storage = new WatchedStorage();
    const whole: TimelineStore = { snapshots: snaps(0, PART_SIZE + 1), events: [] };
    storage.setItem(TIMELINE_KEY, encodeTimeline(whole));
    storage.setItem(`${TIMELINE_KEY}.s7`, encodeTimeline(whole));
    const saver = localTimelineStorage(storage);
    const loaded = saver.load();
    expect(encodeTimeline(loaded)).toBe(encodeTimeline(whole));

    const next = { snapshots: [...loaded.snapshots, ...snaps(PART_SIZE + 1, 1)], events: [] };
    expect(saver.save(next)).toBe(true);
    expect(storage.getItem(TIMELINE_KEY)).toBe('{"v":1,"s":[],"e":[]}');
    expect(storage.keys().sort()).toEqual([
      TIMELINE_KEY,
      `${TIMELINE_KEY}.s0`,
      `${TIMELINE_KEY}.s1`,
    ]);
    expect(reload(storage)).toBe(encodeTimeline(next));
  });

  it("loads the other parts of a timeline with a part of junk", () => {
    const storage = new WatchedStorage();
    const saver = localTimelineStorage(storage);
    saver.load();
    saver.save({ snapshots: snaps(0, 2 * PART_SIZE + 1), events: [] });
    storage.setItem(`${TIMELINE_KEY}.s1`, "[[1,");
    const loaded = localTimelineStorage(storage).load();
    expect(loaded.snapshots).toHaveLength(PART_SIZE + 1);
  });

  it("never writes a timeline of which one part could not be read", () => {
    const storage = new WatchedStorage();
    const first = localTimelineStorage(storage);
    first.load();
    first.save({ snapshots: snaps(0, PART_SIZE + 1), events: [] });
    storage.unreadable = `${TIMELINE_KEY}.s1`;
    storage.written = [];
    const second = localTimelineStorage(storage);
    expect(second.load()).toEqual({ snapshots: [], events: [] });
    storage.unreadable = "";
    expect(second.save({ snapshots: snaps(0, 1), events: [] })).toBe(false);
    expect(storage.written).toEqual([]);
  });

  it("after refused saves stores everything once there is room again", () => {
    const storage = new WatchedStorage();
    const saver = localTimelineStorage(storage);
    saver.load();
    const all = snaps(0, 2 * PART_SIZE);
    saver.save({ snapshots: all.slice(0, 10), events: [] });
    storage.options.refuseWrites = true;
    expect(saver.save({ snapshots: all.slice(5, PART_SIZE + 5), events: [] })).toBe(false);
    storage.options.refuseWrites = false;
    const store = { snapshots: all.slice(6, PART_SIZE + 6), events: [event("cpu_spike", T0)] };
    expect(saver.save(store)).toBe(true);
    expect(reload(storage)).toBe(encodeTimeline(store));
  });
});
