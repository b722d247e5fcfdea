// Where the timeline is kept between runs, through the page's one storage helper: a timeline
// that could not be read is never written over.

import { UNREADABLE, loadStored, saveStored } from "../frame/storage";
import { decodeTimeline, encodeTimeline } from "./storedForm";
import { EMPTY_STORE, TIMELINE_KEY, type TimelineStore } from "./timeline";

export interface TimelineStorage {
  /** The stored timeline; the empty store when there is none or it cannot be read. */
  load: () => TimelineStore;
  /** Stores `store`; false when it was not stored. */
  save: (store: TimelineStore) => boolean;
}

/** The timeline in local storage (or in `storage`, for tests). */
export function localTimelineStorage(storage?: Storage | null): TimelineStorage {
  return {
    load() {
      const text = loadStored(TIMELINE_KEY, storage);
      return text === UNREADABLE ? EMPTY_STORE : decodeTimeline(text);
    },
    save: (store) => saveStored(TIMELINE_KEY, encodeTimeline(store), storage),
  };
}
