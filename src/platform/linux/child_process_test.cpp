// Real children through posix_spawn.
#include "platform/child_process.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace std::chrono_literals;

TEST(ChildProcess, CapturesBothStreamsAndTheExitCode) {
  const auto run = run_child("sh", {"-c", "printf 'out\\n'; printf 'err' >&2; exit 3"}, 10s);
  EXPECT_EQ(run.ending, ChildEnding::exited);
  EXPECT_EQ(run.exitCode, 3u);
  EXPECT_EQ(run.out, "out\n");
  EXPECT_EQ(run.err, "err");
}

// printf repeats its format for each argument, so every "|" marks where one ended; the last one,
// with nothing before it, proves that the empty argument arrived too.
TEST(ChildProcess, ArgumentsArriveUnsplitAndUnexpanded) {
  const auto run = run_child("printf", {"%s|", "a b", "$HOME", "x;y", ""}, 10s);
  EXPECT_EQ(run.ending, ChildEnding::exited);
  EXPECT_EQ(run.out, "a b|$HOME|x;y||");
}

// Both amounts exceed what a pipe holds by default, so reading one stream to its end before the
// other would leave the child stuck on a full pipe.
TEST(ChildProcess, LargeOutputOnBothStreamsDoesNotDeadlock) {
  const auto run = run_child("sh", {"-c", "head -c 1000000 /dev/zero; head -c 300000 /dev/zero >&2"}, 10s);
  EXPECT_EQ(run.ending, ChildEnding::exited);
  EXPECT_EQ(run.out.size(), 1'000'000u);
  EXPECT_EQ(run.err.size(), 300'000u);
}

TEST(ChildProcess, MissingProgramIsNotStarted) {
  const auto run = run_child("powershell.exe", {"-NoProfile"}, 10s);
  EXPECT_EQ(run.ending, ChildEnding::not_started);
}

TEST(ChildProcess, ChildPastItsLimitIsKilled) {
  const auto started = std::chrono::steady_clock::now();
  // exec puts sleep in the shell's own process, so the kill reaches it directly.
  const auto run = run_child("sh", {"-c", "printf partial; exec sleep 30"}, 300ms);
  EXPECT_EQ(run.ending, ChildEnding::timed_out);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  // A child that closes its output but keeps running is bounded too.
  const auto quiet = run_child("sh", {"-c", "exec sleep 30 >&- 2>&-"}, 300ms);
  // With both pipes closed drain succeeds early, so here it is reap that meets the deadline.
  EXPECT_EQ(quiet.ending, ChildEnding::timed_out);
}

// $$ is the shell's own process id, so the child that run_child waits for dies by the signal: 128
// + 15 = 143.
TEST(ChildProcess, SignalledChildReadsAsOneHundredTwentyEightPlusTheSignal) {
  const auto run = run_child("sh", {"-c", "kill -TERM $$"}, 10s);
  EXPECT_EQ(run.ending, ChildEnding::exited);
  EXPECT_EQ(run.exitCode, 128u + 15u);
}

}  // namespace
}  // namespace orvane
