// Live figures against the kernel's own accounting, with children whose load is known.
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/command_table.h"
#include "platform/linux/proc_text.h"
#include "platform/system_snapshot.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

std::string read_text(const std::string& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// utime + stime of one process, summed over its threads.
double process_ticks(pid_t pid) {
  const auto stat = platform::parse_pid_stat(read_text("/proc/" + std::to_string(pid) + "/stat"));
  return stat ? static_cast<double>(stat->userTicks + stat->systemTicks) : 0;
}

[[noreturn]] void spin() {
  volatile unsigned long n = 0;
  for (;;) n = n + 1;
}

// A forked child that keeps processor 0 busy.
struct BusyChild {
  pid_t pid = -1;

  BusyChild() {
    pid = ::fork();
    if (pid != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    ::sched_setaffinity(0, sizeof one, &one);
    spin();
  }
  BusyChild(const BusyChild&) = delete;
  BusyChild& operator=(const BusyChild&) = delete;
  ~BusyChild() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
};

json command(Backend& backend, const char* name, const char* args = "") {
  const auto reply = run_command(backend, name, args);
  if (!reply || !reply->ok) return json{{"error", reply ? reply->payload : "no reply"}};
  return json::parse(reply->payload);
}

const json* row_of(const json& list, pid_t pid) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const json& e) { return e["pid"] == pid; });
  return it == list.end() ? nullptr : &*it;
}

// The figure in an issue title such as "orvane_tests is using 49.6% CPU.".
double percent_in(const std::string& title) {
  const auto end = title.rfind('%');
  const auto start = title.rfind(' ', end) + 1;
  return std::stod(title.substr(start, end - start));
}

TEST(LinuxSampling, GetMetricsAndAnAnalysisRightAfterItDescribeOneInterval) {
  BusyChild child;
  ASSERT_GT(child.pid, 0);
  Backend backend;
  backend.metrics.state = make_metrics_state();
  // As the app does at launch, so the analysis does not wait for the first temp folder walk.
  backend.slow.prefetch();
  const platform::CpuReading machineBefore = platform::read_cpu();
  const double childBefore = process_ticks(child.pid);
  std::this_thread::sleep_for(1s);
  const platform::CpuReading machineAfter = platform::read_cpu();
  const double childAfter = process_ticks(child.pid);
  const json metrics = command(backend, "get_metrics");
  std::this_thread::sleep_for(5ms);
  const json processes = command(backend, "get_processes");
  const json analysis = command(backend, "analyze_system");
  ASSERT_FALSE(metrics.contains("error")) << metrics;
  ASSERT_FALSE(analysis.contains("error")) << analysis;

  // Both describe the second that just passed, as the kernel counted it.
  const auto span = static_cast<double>(machineAfter.total - machineBefore.total);
  const auto busy = static_cast<double>(machineAfter.busy - machineBefore.busy);
  EXPECT_NEAR(metrics["cpu"].get<double>(), busy / span * 100, 5.0);
  const json* row = row_of(processes, child.pid);
  ASSERT_NE(row, nullptr);
  EXPECT_NEAR((*row)["cpu"].get<double>(), (childAfter - childBefore) / span * 100, 5.0);

  // The analysis judged the same figures: the machine's CPU and the busy processes.
  const double cpu = metrics["cpu"].get<double>();
  std::set<std::string> busiest;
  for (const auto& p : processes) {
    if (p["cpu"].get<double>() >= 18 && busiest.size() < 3) busiest.insert("process_cpu_" + p["pid"].dump());
  }
  std::set<std::string> named;
  bool highCpu = false;
  for (const auto& issue : analysis["issues"]) {
    const std::string id = issue["id"];
    if (id == "high_cpu") {
      highCpu = true;
      EXPECT_NEAR(percent_in(issue["title"]), cpu, 0.5) << issue["title"];
    }
    if (id.starts_with("process_cpu_")) named.insert(id);
  }
  EXPECT_EQ(highCpu, cpu >= 75) << cpu;
  EXPECT_EQ(named, busiest) << "the busiest processes differ";
  EXPECT_FALSE(named.contains("process_cpu_" + std::to_string(::getpid()))) << "Orvane measured itself";
}

}  // namespace
}  // namespace orvane
