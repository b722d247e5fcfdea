#include "health/slow_readings.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "health/temp_size.h"
#include "platform/thread_priority.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A scratch folder with one 100-byte file, removed when the test ends.
struct TempFolder {
  fs::path root = fs::temp_directory_path() /
                  ("orvane-slow-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  TempFolder() {
    fs::create_directories(root);
    add("first", 100);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  void add(const std::string& name, std::size_t size) const { std::ofstream(root / name) << std::string(size, 'x'); }
};

DiskHealth fixed_disk() { return {"unknown", {}, "no query"}; }

// Real walks of the scratch folder, counted.
SlowReadingSources counted_walks(const TempFolder& folder, std::atomic<int>& walks,
                                 std::chrono::steady_clock::duration maxAge) {
  return {[&folder, &walks] {
            ++walks;
            return estimate_temp_size({folder.root.string()});
          },
          fixed_disk, maxAge};
}

// Runs fn on another thread; false if it has not returned after a generous pause (it would
// then be stuck behind a collection).
template <class F>
bool returns_promptly(F fn) {
  auto done = std::async(std::launch::async, fn);
  return done.wait_for(20s) == std::future_status::ready;
}

TEST(SlowReadings, ACallWithinTheAgeLimitDoesNotWalkAgain) {
  TempFolder folder;
  std::atomic<int> walks = 0;
  SlowReadingsCache cache(counted_walks(folder, walks, 1min));
  EXPECT_EQ(cache.latest().tempEstimate.bytes, 100u);
  folder.add("second", 50);
  EXPECT_EQ(cache.latest().tempEstimate.bytes, 100u);
  cache.wait_idle();
  EXPECT_EQ(walks, 1);
}

TEST(SlowReadings, ACallAfterTheAgeLimitStartsAWalkThatSeesANewFile) {
  TempFolder folder;
  std::atomic<int> walks = 0;
  SlowReadingsCache cache(counted_walks(folder, walks, 0s));
  EXPECT_EQ(cache.latest().tempEstimate.bytes, 100u);
  folder.add("second", 50);
  // The stale answer comes at once; the walk it started runs behind it.
  EXPECT_EQ(cache.latest().tempEstimate.bytes, 100u);
  cache.wait_idle();
  EXPECT_EQ(walks, 2);
  EXPECT_EQ(cache.latest().tempEstimate.bytes, 150u);
}

// A walk that took 20 ms with a backoff of 1000 holds the next one off for 20 s, however
// small maxAge is; maxWait bounds that.
TEST(SlowReadings, ALongWalkHoldsOffTheNextUpToTheLongestWait) {
  const struct {
    const char* what;
    std::chrono::steady_clock::duration maxWait;
    int walks;
  } cases[] = {
      {"held off", 1h, 1},
      {"the longest wait reached", 0s, 2},
  };
  for (const auto& c : cases) {
    std::atomic<int> walks = 0;
    SlowReadingSources sources{[&walks] {
                                 ++walks;
                                 std::this_thread::sleep_for(20ms);
                                 return TempEstimate{"available", 1, 1, 0, "walked"};
                               },
                               fixed_disk, 0s};
    sources.walkBackoff = 1000;
    sources.maxWait = c.maxWait;
    SlowReadingsCache cache(std::move(sources));
    cache.latest();
    cache.wait_idle();
    cache.latest();
    cache.wait_idle();
    EXPECT_EQ(walks, c.walks) << c.what;
  }
}

TEST(SlowReadings, ASlowCollectionNeverDelaysACallerWithAnAnswer) {
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::atomic<int> queries = 0;
  SlowReadingsCache cache({[] { return TempEstimate{"available", 1, 1, 0, "walked"}; },
                           [&] {
                             if (++queries > 1) released.wait();
                             return fixed_disk();
                           },
                           0s});
  EXPECT_EQ(cache.latest().diskHealth.detail, "no query");
  // The second call starts a collection that hangs in the disk query; neither it nor the
  // calls after it wait for that, and none starts another collection meanwhile.
  for (int call = 0; call < 3; ++call) {
    const bool prompt = returns_promptly([&] { return cache.latest(); });
    if (!prompt) release.set_value();
    ASSERT_TRUE(prompt) << "call " << call;
  }
  release.set_value();
  cache.wait_idle();
  EXPECT_EQ(queries, 2);
}

TEST(SlowReadings, OnlyTheFirstCallWaitsAndAFailedFirstCollectionIsRetried) {
  std::atomic<int> walks = 0;
  SlowReadingsCache cache({[&] {
                             if (++walks == 1) throw std::runtime_error("walk failed");
                             return TempEstimate{"available", 7, 1, 0, "walked"};
                           },
                           fixed_disk, 1min});
  cache.prefetch();
  EXPECT_THROW(cache.latest(), std::runtime_error);
  EXPECT_EQ(cache.latest().tempEstimate.bytes, 7u);
  EXPECT_EQ(walks, 2);
}

TEST(SlowReadings, TheWorkerRunsBelowItsCallerAndLeavesTheCallerAsItWas) {
  const int caller = platform::this_thread_priority();
  std::atomic<int> worker = caller;
  SlowReadingSources sources{[&worker] {
                               worker = platform::this_thread_priority();
                               return TempEstimate{};
                             },
                             fixed_disk};
  SlowReadingsCache cache(std::move(sources));
  cache.latest();
  // Below the caller, unless the caller already runs at or below the background level.
  EXPECT_EQ(worker, std::min(caller, platform::background_thread_priority()));
  EXPECT_EQ(platform::this_thread_priority(), caller);
}

}  // namespace
}  // namespace orvane
