// The stored form of a timeline at its budget, as the page's own storage code writes it.

import { localTimelineStorage } from "../../ui/src/recorder/timelineStorage";
import { MemoryStorage } from "../../ui/src/testing/memoryStorage";
import { fullStore } from "./timeline_record_page";

export function storedItems(): Record<string, string | null> {
  const storage = new MemoryStorage();
  localTimelineStorage(storage).save(fullStore(Date.now()));
  return Object.fromEntries(
    storage.keys().map((key) => [key, storage.getItem(key)]),
  );
}
