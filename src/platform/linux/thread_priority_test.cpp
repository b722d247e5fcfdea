// The nice value the kernel reports for a thread, read with getpriority and from its stat line.
#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace orvane::platform {
namespace {

int nice_of(pid_t tid) { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid)); }

// Field 19 of /proc/self/task/<tid>/stat, counted after the name's closing ')'.
int stat_nice_of(pid_t tid) {
  std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/stat");
  const std::string line{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::istringstream rest(line.substr(line.rfind(')') + 1));
  std::string field;
  for (int i = 3; i <= 19; ++i) rest >> field;
  return std::stoi(field);
}

TEST(ThreadPriority, LowersOnlyTheCallingThreadAndNeverRaisesIt) {
  const pid_t caller = ::gettid();
  const int callerNice = nice_of(caller);
  struct Case {
    int startNice;
    int expected;
  };
  const Case cases[] = {{callerNice, std::max(callerNice, 10)}, {5, 10}, {10, 10}, {15, 15}, {19, 19}};
  for (const auto& c : cases) {
    if (c.startNice < callerNice) continue;  // a thread may lower itself, not raise itself
    int after = -100;
    int afterStat = -100;
    bool lowered = false;
    std::thread([&] {
      const pid_t self = ::gettid();
      ASSERT_EQ(::setpriority(PRIO_PROCESS, static_cast<id_t>(self), c.startNice), 0);
      lowered = lower_this_thread_priority();
      after = nice_of(self);
      afterStat = stat_nice_of(self);
      EXPECT_EQ(this_thread_priority(), -after);
    }).join();
    EXPECT_TRUE(lowered) << "from nice " << c.startNice;
    EXPECT_EQ(after, c.expected) << "from nice " << c.startNice;
    EXPECT_EQ(afterStat, c.expected) << "from nice " << c.startNice;
    EXPECT_EQ(nice_of(caller), callerNice) << "from nice " << c.startNice;
  }
}

}  // namespace
}  // namespace orvane::platform
