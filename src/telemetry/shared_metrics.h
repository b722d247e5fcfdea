#pragma once

#include <mutex>
#include <type_traits>
#include <utility>

#include "base/result.h"
#include "telemetry/metrics_state.h"

namespace orvane {

inline constexpr const char* kPoisonedLockMessage =
    "metrics state lock poisoned: poisoned lock: another task failed inside";

// MetricsState behind one mutex. A command that ends abnormally (throws) while holding the
// lock poisons it: every later user fails with kPoisonedLockMessage and touches nothing.
struct SharedMetrics {
  std::mutex mutex;
  bool poisoned = false;
  MetricsState state;
};

// Runs fn(MetricsState&) under the lock. fn may return a plain value or a Result.
template <class F>
auto with_metrics(SharedMetrics& shared, F&& fn) {
  using R = std::invoke_result_t<F, MetricsState&>;
  using Out = std::conditional_t<std::is_constructible_v<R, Failure>, R, Result<R>>;
  std::lock_guard lock(shared.mutex);
  if (shared.poisoned) return Out{Failure{kPoisonedLockMessage}};
  try {
    return Out{std::forward<F>(fn)(shared.state)};
  } catch (...) {
    shared.poisoned = true;
    throw;
  }
}

}  // namespace orvane
