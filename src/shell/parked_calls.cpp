#include "shell/parked_calls.h"

#include <system_error>
#include <thread>

namespace orvane {

ParkedCalls::~ParkedCalls() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return running_ == 0; });
}

void ParkedCalls::run(std::function<void()> call) {
  {
    std::lock_guard lock(mutex_);
    ++running_;
  }
  auto body = [this, call] {
    try {
      call();
    } catch (...) {
    }
    // Notified under the lock: the destructor cannot return, and free the lock and the
    // condition, until this thread has let go of both.
    std::lock_guard lock(mutex_);
    --running_;
    idle_.notify_all();
  };
  try {
    std::thread(body).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the loop waits this once rather than leave the call unanswered.
    body();
  }
}

}  // namespace orvane
