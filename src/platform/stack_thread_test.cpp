#include "platform/stack_thread.h"

#include <cstring>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Uses about depth KiB of stack, the way a deeply nested build step would.
int burn_stack(int depth) {
  volatile char frame[1024];
  std::memset(const_cast<char*>(frame), depth & 0x7F, sizeof frame);
  return depth == 0 ? frame[0] : burn_stack(depth - 1) + frame[depth % sizeof frame];
}

TEST(StackThread, RunsOnItsOwnThreadWithTheWholeStackUsable) {
  constexpr std::size_t kStack = 8u << 20;
  std::thread::id ran_on;
  int result = -1;
  ASSERT_TRUE(run_on_stack(kStack, [&] {
    ran_on = std::this_thread::get_id();
    result = burn_stack(6 * 1024);  // ~6 MiB: more than a default thread stack on Windows
  }));
  EXPECT_NE(ran_on, std::this_thread::get_id());
  EXPECT_GE(result, 0);
}

TEST(StackThread, AnExceptionReachesTheCaller) {
  EXPECT_THROW(run_on_stack(1u << 20, [] { throw std::runtime_error("context failed"); }), std::runtime_error);
}

}  // namespace
}  // namespace orvane
