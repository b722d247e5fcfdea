#include "control/end_task.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/command_table.h"
#include "platform/linux/sleeping_child.h"
#include "telemetry/processes.h"

namespace orvane {
namespace {

struct EndTaskLinux : testing::Test {
  Backend backend;

  void SetUp() override { backend.metrics.state = make_metrics_state(); }

  bool listed(pid_t pid) {
    const auto reply = run_command(backend, "get_processes", "");
    if (!reply || !reply->ok) return false;
    for (const auto& row : nlohmann::json::parse(reply->payload)) {
      if (row.at("pid") == pid) return true;
    }
    return false;
  }

  std::string name_of(std::uint32_t pid) {
    const auto name = with_metrics(backend.metrics, [pid](MetricsState& state) {
      refresh_processes(state);
      return listed_process_name(state, pid).value_or("");
    });
    return std::get<std::string>(name);
  }

  std::string refusal(std::uint32_t pid) {
    const auto result = end_task(backend.metrics, pid);
    return failed(result) ? std::get<Failure>(result).message : "ended";
  }
};

TEST_F(EndTaskLinux, EndsAChildAndTheVeryNextListLacksIt) {
  platform::SleepingChild child;
  ASSERT_GT(child.pid, 0);
  ASSERT_TRUE(listed(child.pid));
  const auto reply = run_command(backend, "end_task", R"({"pid":)" + std::to_string(child.pid) + "}");
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->ok) << reply->payload;
  EXPECT_EQ(reply->payload, "null");
  // Asked well within the 0.25 s floor of the refresh that end_task made.
  EXPECT_FALSE(listed(child.pid));
  const int status = child.reap();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(EndTaskLinux, RefusesInitKernelThreadsAndOrvaneItself) {
  const std::string init = name_of(1);
  ASSERT_FALSE(init.empty());
  EXPECT_EQ(refusal(1), "protected process: " + init + " is owned by Linux, so Orvane will not end it.");
  EXPECT_EQ(refusal(static_cast<std::uint32_t>(getpid())),
            "protected process: that is Orvane itself, so Orvane will not end it.");
  std::ifstream comm("/proc/2/comm");
  std::string kthreadd;
  if (std::getline(comm, kthreadd) && kthreadd == "kthreadd") {
    EXPECT_EQ(refusal(2), "protected process: kthreadd is owned by Linux, so Orvane will not end it.");
  }
}

TEST_F(EndTaskLinux, RefusesAChildRunningOrvanesExecutableNameOrItsWebViewsAndItRuns) {
  const struct {
    std::string_view executable;
    std::string refusal;
  } cases[] = {
      {"orvane_tests",
       "protected process: orvane_tests is a protected Linux or Orvane process, so Orvane will not end it."},
      {"WebKitWebProcess", "protected process: that is Orvane itself, so Orvane will not end it."},
      {"WebKitNetworkProcess", "protected process: that is Orvane itself, so Orvane will not end it."},
  };
  const auto folder = std::filesystem::temp_directory_path() / ("orvane-end-task-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (const auto& c : cases) {
    const auto program = folder / c.executable;
    std::filesystem::copy_file("/bin/sleep", program, std::filesystem::copy_options::overwrite_existing);
    platform::SleepingChild child(program.c_str());
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(listed(child.pid));
    EXPECT_EQ(refusal(static_cast<std::uint32_t>(child.pid)), c.refusal);
    EXPECT_EQ(kill(child.pid, 0), 0) << c.executable;
  }
  std::filesystem::remove_all(folder);
}

// The next pid the kernel hands out follows ns_last_pid; root may steer it.
bool steer_next_pid(pid_t pid) {
  std::ofstream last("/proc/sys/kernel/ns_last_pid");
  last << pid - 1;
  last.close();
  return !last.fail();
}

TEST_F(EndTaskLinux, APidTakenByALaterProcessIsNotFoundAndTheLaterOneRuns) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to steer the next pid";
  platform::SleepingChild first;
  ASSERT_GT(first.pid, 0);
  ASSERT_TRUE(listed(first.pid));
  const pid_t pid = first.pid;
  // Start times count in clock ticks, so a process is told apart from one started in the same
  // tick only by its pid. A real reuse comes after a list the user saw, ticks later; so here.
  std::this_thread::sleep_for(std::chrono::milliseconds(2000 / sysconf(_SC_CLK_TCK)));
  kill(pid, SIGKILL);
  first.reap();
  // Another program takes the id before the user's click arrives; other processes on the
  // machine may take it first, so try a few times.
  std::optional<platform::SleepingChild> later;
  for (int attempt = 0; attempt < 20 && !(later && later->pid == pid); ++attempt) {
    later.reset();
    if (!steer_next_pid(pid)) GTEST_SKIP() << "cannot steer the next pid here";
    later.emplace();
  }
  if (later->pid != pid) GTEST_SKIP() << "another process kept taking the id";
  EXPECT_EQ(refusal(static_cast<std::uint32_t>(pid)), "process not found: it may have already closed.");
  EXPECT_EQ(kill(pid, 0), 0);
  // Once a list has shown the later process, it is the one the user sees and can end.
  ASSERT_TRUE(listed(pid));
  EXPECT_EQ(refusal(static_cast<std::uint32_t>(pid)), "ended");
}

TEST_F(EndTaskLinux, AVanishedPidIsNotFound) {
  platform::SleepingChild child;
  ASSERT_GT(child.pid, 0);
  const auto pid = static_cast<std::uint32_t>(child.pid);
  kill(child.pid, SIGKILL);
  child.reap();
  EXPECT_EQ(refusal(pid), "process not found: it may have already closed.");
}

}  // namespace
}  // namespace orvane
