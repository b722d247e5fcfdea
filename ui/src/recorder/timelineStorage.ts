// Where the timeline is kept between runs. Storage is probed before every load and save; while
// it has never been read, nothing is written, so a store that could not be loaded is never
// replaced by a fresh one.

import { probeStorage } from "../frame/storage";
import { decodeTimeline, encodeTimeline } from "./storedForm";
import { EMPTY_STORE, TIMELINE_KEY, type TimelineStore } from "./timeline";

export interface TimelineStorage {
  /** The stored timeline; the empty store when there is none or it cannot be read. */
  load: () => TimelineStore;
  /** Stores `store` once storage has been read; false when it was not stored. */
  save: (store: TimelineStore) => boolean;
}

/** The timeline in local storage (or in `storage`, for tests). */
export function localTimelineStorage(storage?: Storage | null): TimelineStorage {
  let read = false;
  return {
    load() {
      const probed = probeStorage(TIMELINE_KEY, storage);
      if (!probed) return EMPTY_STORE;
      try {
        const text = probed.getItem(TIMELINE_KEY);
        read = true;
        return decodeTimeline(text);
      } catch {
        return EMPTY_STORE;
      }
    },
    save(store) {
      if (!read) return false;
      const probed = probeStorage(TIMELINE_KEY, storage);
      if (!probed) return false;
      try {
        probed.setItem(TIMELINE_KEY, encodeTimeline(store));
        return true;
      } catch {
        return false;
      }
    },
  };
}
