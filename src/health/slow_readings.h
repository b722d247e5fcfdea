#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "health/hardware_status.h"
#include "health/temp_estimate.h"

namespace orvane {

// The two health sources too slow for every call: the temp/cache folder walk and the disk
// health query (a child process on Windows). Their answers change slowly, so they are
// read off the command path.
struct SlowReadings {
  TempEstimate tempEstimate;
  DiskHealth diskHealth;
};

// How to read them, and how old the newest reading may grow before another is started.
struct SlowReadingSources {
  std::function<TempEstimate()> temp;
  std::function<DiskHealth()> disk;
  std::chrono::steady_clock::duration maxAge = std::chrono::minutes(1);
  // A long temp walk (a folder of many thousand files) holds off the next one: the age limit
  // grows to walkBackoff times the last walk's duration, up to maxWait, so the walk costs at
  // most about 1/walkBackoff of a core. 0 keeps the limit at maxAge.
  int walkBackoff = 0;
  std::chrono::steady_clock::duration maxWait = std::chrono::minutes(10);
};

// The system's own sources: the temp folders of this machine and its disk health query.
SlowReadingSources system_slow_sources();

// Collects the slow readings on a worker thread, at most once per maxAge (or the longer limit
// a long walk sets), and hands out the newest finished result. Only a caller that finds
// nothing collected yet waits; every other caller gets the last result at once, and a result
// older than the limit starts a new collection in the background. No lock of the caller's is
// needed or taken.
class SlowReadingsCache {
 public:
  explicit SlowReadingsCache(SlowReadingSources sources);
  SlowReadingsCache(const SlowReadingsCache&) = delete;
  SlowReadingsCache& operator=(const SlowReadingsCache&) = delete;
  // Lets a collection in progress finish.
  ~SlowReadingsCache();

  // Starts the first collection without waiting for it, so that the first caller finds it
  // done or under way.
  void prefetch();

  // True once a collection has finished with readings: latest() then answers at once.
  bool ready();

  // The newest finished readings. Rethrows what the collection threw when there is no
  // result at all; the next call tries again.
  SlowReadings latest();

  // Waits until no collection is running or asked for.
  void wait_idle();

 private:
  void request_locked(std::chrono::steady_clock::time_point now);
  std::chrono::steady_clock::duration age_limit_locked() const;
  void work();

  SlowReadingSources sources_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::optional<SlowReadings> readings_;
  std::exception_ptr failure_;
  std::chrono::steady_clock::time_point requestedAt_;
  std::chrono::steady_clock::duration lastWalk_{};
  bool wanted_ = false;
  bool running_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace orvane
