#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace orvane {

// Calls that would hold up the window's event loop (the first analysis waits for the first
// folder walk) run here, each on a thread of its own; the call itself hands its answer back
// to the loop. Destroying the set waits for every call still running, so that none outlives
// the backend it works on.
class ParkedCalls {
 public:
  ParkedCalls() = default;
  ParkedCalls(const ParkedCalls&) = delete;
  ParkedCalls& operator=(const ParkedCalls&) = delete;
  ~ParkedCalls();

  // Starts call on a new thread and returns at once (when no thread can be started, runs it
  // here). Whatever it throws is dropped: the call answers its caller itself.
  void run(std::function<void()> call);

 private:
  std::mutex mutex_;
  std::condition_variable idle_;
  int running_ = 0;
};

}  // namespace orvane
