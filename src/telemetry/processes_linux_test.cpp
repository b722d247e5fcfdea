// Real processes through the telemetry and the commands: a child whose disk traffic is known.
#include "telemetry/processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/command_table.h"

namespace orvane {
namespace {

constexpr std::uint64_t kMib = 1048576;

// Refreshes sooner than this after the last one repeat the last interval's figures.
void let_an_interval_pass() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

// A forked child that writes `bytes` to a file in the working directory (on real storage,
// unlike a tmpfs /tmp), syncs it, stops itself and waits to be killed.
struct WritingChild {
  pid_t pid = -1;
  std::string path;

  explicit WritingChild(std::size_t bytes) {
    path = "orvane-io-" + std::to_string(::getpid()) + ".tmp";
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      std::vector<char> block(kMib, 'x');
      for (std::size_t done = 0; fd >= 0 && done < bytes; done += block.size()) {
        if (::write(fd, block.data(), block.size()) < 0) break;
      }
      ::fsync(fd);
      ::close(fd);
      char ok = 1;
      if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
      ::raise(SIGSTOP);
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    char ok = 0;
    if (::read(ready[0], &ok, 1) != 1) pid = -1;
    ::close(ready[0]);
    // Wait until it has really stopped.
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, WUNTRACED);
  }

  ~WritingChild() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove(path);
  }
};

TEST(LinuxProcesses, AChildWritingKnownBytesShowsThatTrafficAndItsStoppedState) {
  SharedMetrics shared;
  shared.state = make_metrics_state();
  constexpr std::size_t bytes = 8 * kMib;
  WritingChild child(bytes);
  ASSERT_GT(child.pid, 0);
  let_an_interval_pass();

  const auto list = with_metrics(shared, [](MetricsState& state) {
    const double seconds = refresh_processes(state);
    return std::pair{snapshot_processes(state, seconds), seconds};
  });
  const auto& [rows, seconds] = std::get<0>(list);
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const ProcessEntry& e) { return e.pid == static_cast<std::uint32_t>(child.pid); });
  ASSERT_NE(row, rows.end());
  const double movedMib = row->diskMbps * seconds;
  EXPECT_GE(movedMib, 8.0);
  EXPECT_LT(movedMib, 9.0);
  EXPECT_EQ(row->status, "suspended");
  EXPECT_EQ(row->name, std::filesystem::read_symlink("/proc/self/exe").filename().string());
}

TEST(LinuxProcesses, GetMetricsAnswersRealFigures) {
  SharedMetrics shared;
  shared.state = make_metrics_state();
  WritingChild child(4 * kMib);
  ASSERT_GT(child.pid, 0);
  let_an_interval_pass();
  const auto reply = run_command(shared, "get_metrics", "");
  ASSERT_TRUE(reply && reply->ok) << (reply ? reply->payload : "no reply");
  const auto m = nlohmann::json::parse(reply->payload);
  EXPECT_GE(m["cpu"].get<double>(), 0.0);
  EXPECT_LE(m["cpu"].get<double>(), 100.0);
  EXPECT_GT(m["ram"]["totalMb"].get<double>(), 0.0);
  EXPECT_GT(m["ram"]["usedMb"].get<double>(), 0.0);
  EXPECT_LE(m["ram"]["usedMb"].get<double>(), m["ram"]["totalMb"].get<double>());
  EXPECT_GT(m["disk"]["writeMbps"].get<double>(), 0.0) << "the child's 4 MiB must show";
  EXPECT_TRUE(m["gpu"].is_null());
  EXPECT_TRUE(m["status"] == "healthy" || m["status"] == "pressure" || m["status"] == "slowdown");

  const auto processes = run_command(shared, "get_processes", "");
  ASSERT_TRUE(processes && processes->ok);
  const auto list = nlohmann::json::parse(processes->payload);
  EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                          [](const auto& e) { return e["pid"] == static_cast<std::uint32_t>(::getpid()); }));
}

}  // namespace
}  // namespace orvane
