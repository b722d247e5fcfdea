/*
 * Runs the slow temp walk and disk query on one worker thread and keeps the last good result for
 * callers. Callers set wanted_ and wake the worker, which collects with the mutex released and
 * then publishes and signals done_. The mutex guards all the shared state, and functions ending in
 * _locked expect it to be held.
 */
#include "health/slow_readings.h"

#include <algorithm>
#include <utility>

#include "health/disk_health.h"
#include "health/temp_size.h"
#include "platform/thread_priority.h"

namespace orvane {

SlowReadingSources system_slow_sources() {
  SlowReadingSources sources{[] { return estimate_temp_size(); }, [] { return query_disk_health(); }};
  sources.walkBackoff = 500;
  return sources;
}

SlowReadingsCache::SlowReadingsCache(SlowReadingSources sources) : sources_(std::move(sources)) {}

SlowReadingsCache::~SlowReadingsCache() {
  {
    // Set under the mutex so that the worker cannot miss it between testing its condition and
    // going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SlowReadingsCache::request_locked(std::chrono::steady_clock::time_point now) {
  requestedAt_ = now;
  wanted_ = true;
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  wake_.notify_all();
}

void SlowReadingsCache::prefetch() {
  std::lock_guard lock(mutex_);
  if (!readings_ && !wanted_ && !running_) request_locked(std::chrono::steady_clock::now());
}

std::chrono::steady_clock::duration SlowReadingsCache::age_limit_locked() const {
  // With backoff 500 and the default limits, a 0.4 s walk gives 200 s, a 2 s walk gives 1000 s cut
  // to 10 minutes, and a 0.05 s walk gives 25 s raised to one minute.
  return std::max(sources_.maxAge, std::min(sources_.maxWait, lastWalk_ * sources_.walkBackoff));
}

bool SlowReadingsCache::ready() {
  std::lock_guard lock(mutex_);
  return readings_.has_value();
}

SlowReadings SlowReadingsCache::latest() {
  std::unique_lock lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  const bool busy = wanted_ || running_;
  if (!busy && (!readings_ || now - requestedAt_ >= age_limit_locked())) request_locked(now);
  if (readings_) return *readings_;
  // Nothing collected yet: wait for the collection under way.
  done_.wait(lock, [&] { return readings_ || (!wanted_ && !running_); });
  if (readings_) return *readings_;
  // Reached only after a collection ended without readings, so failure_ is set.
  std::rethrow_exception(failure_);
}

void SlowReadingsCache::wait_idle() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return !wanted_ && !running_; });
}

void SlowReadingsCache::work() {
  // The readings can wait: the walk and the query yield the processors to the window and the
  // user's programs, which matters most while the window starts up beside the first walk.
  platform::lower_this_thread_priority();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || wanted_; });
    if (stopping_) return;
    // Both flags change under one lock, so no caller sees an idle moment and requests a second
    // collection.
    wanted_ = false;
    running_ = true;
    lock.unlock();
    std::optional<SlowReadings> fresh;
    std::exception_ptr failure;
    const auto started = std::chrono::steady_clock::now();
    auto walked = std::chrono::steady_clock::duration::zero();
    try {
      TempEstimate temp = sources_.temp();
      // Taken before the disk query, so only the walk lengthens the age limit.
      walked = std::chrono::steady_clock::now() - started;
      fresh = SlowReadings{std::move(temp), sources_.disk()};
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    lastWalk_ = walked;
    // If either source threw, the earlier readings stay in place.
    if (fresh) readings_ = std::move(*fresh);
    failure_ = failure;
    running_ = false;
    done_.notify_all();
  }
}

}  // namespace orvane
