/*
 * Checks that ParkedCalls runs calls off the calling thread and that its destructor waits for
 * them, using a shared future as a gate that holds three calls until the test opens it.
 */
#include "shell/parked_calls.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace std::chrono_literals;

TEST(ParkedCalls, RunReturnsWhileTheCallWaitsAndTheSetOutlivesEveryCall) {
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::atomic<int> finished = 0;
  const auto caller = std::this_thread::get_id();
  std::atomic<bool> offThread = true;
  std::future<void> closed;
  {
    auto parked = std::make_unique<ParkedCalls>();
    for (int i = 0; i < 3; ++i) {
      parked->run([&] {
        if (std::this_thread::get_id() == caller) offThread = false;
        released.wait();
        ++finished;
      });
    }
    // An exception leaving a thread's function would end the process, so reaching the checks below
    // shows it was caught.
    parked->run([] { throw std::runtime_error("dropped"); });
    EXPECT_EQ(finished, 0);
    // Destroying the set must wait for the three calls still held up.
    closed = std::async(std::launch::async, [p = std::move(parked)]() mutable { p.reset(); });
    // A timeout means the destructor is still blocked; the gate may open only after this check.
    EXPECT_EQ(closed.wait_for(50ms), std::future_status::timeout);
    release.set_value();
  }
  closed.get();
  EXPECT_EQ(finished, 3);
  EXPECT_TRUE(offThread);
}

}  // namespace
}  // namespace orvane
