// Real processes through the telemetry and the commands, against the kernel's own accounting:
// a child whose disk traffic is known, a child that keeps one processor busy, a child whose
// main thread has exited while another thread works.
#include "telemetry/processes.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/command_table.h"
#include "platform/linux/proc_text.h"
#include "platform/system_snapshot.h"
#include "telemetry/sampler.h"

extern char** environ;

namespace orvane {
namespace {

using namespace std::chrono_literals;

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

// A child of this test, killed and collected when the test ends.
struct OwnChild {
  pid_t pid = -1;

  OwnChild() = default;
  OwnChild(const OwnChild&) = delete;
  OwnChild& operator=(const OwnChild&) = delete;
  ~OwnChild() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
};

// A python3 child that fills 64 MiB, starts a spinning thread and then ends its main thread
// alone (the raw exit system call, as a C program's pthread_exit would).
struct OrphanedThreadChild : OwnChild {
  OrphanedThreadChild() {
    static const char script[] =
        "import ctypes, sys, threading\n"
        "ballast = b'x' * (64 << 20)\n"
        "def spin():\n"
        "    while True: pass\n"
        "threading.Thread(target=spin).start()\n"
        "ctypes.CDLL(None).syscall(int(sys.argv[1]), 0)\n";
    std::string exitCall = std::to_string(SYS_exit);
    char* argv[] = {const_cast<char*>("python3"), const_cast<char*>("-c"), const_cast<char*>(script),
                    exitCall.data(), nullptr};
    if (::posix_spawnp(&pid, "python3", nullptr, nullptr, argv, environ) != 0) pid = -1;
  }
};

[[noreturn]] void spin() {
  volatile unsigned long n = 0;
  for (;;) n = n + 1;
}

// A forked child that keeps processor 0 busy.
struct BusyChild : OwnChild {
  BusyChild() {
    pid = ::fork();
    if (pid != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    ::sched_setaffinity(0, sizeof one, &one);
    spin();
  }
};

std::string stat_line(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

char process_state(pid_t pid) {
  const auto stat = platform::parse_pid_stat(stat_line(pid));
  return stat ? stat->state : '?';
}

// utime + stime of one process, summed over its threads.
double process_ticks(pid_t pid) {
  const auto stat = platform::parse_pid_stat(stat_line(pid));
  return stat ? static_cast<double>(stat->userTicks + stat->systemTicks) : 0;
}

nlohmann::json command(Backend& backend, const char* name, const std::string& args = "") {
  const auto reply = run_command(backend, name, args);
  if (!reply || !reply->ok) return {{"error", reply ? reply->payload : "no reply"}};
  return nlohmann::json::parse(reply->payload);
}

const nlohmann::json* row_of(const nlohmann::json& list, pid_t pid) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e["pid"] == pid; });
  return it == list.end() ? nullptr : &*it;
}

// The figure in an issue title such as "orvane_tests is using 49.6% CPU.".
double percent_in(const std::string& title) {
  const auto end = title.rfind('%');
  const auto start = title.rfind(' ', end) + 1;
  return std::stod(title.substr(start, end - start));
}

TEST(LinuxProcesses, GetMetricsAndAnAnalysisRightAfterItDescribeOneInterval) {
  BusyChild child;
  ASSERT_GT(child.pid, 0);
  Backend backend;
  // As the app does at launch, so the analysis does not wait for the first temp folder walk;
  // that walk is let finish first, since with a large /tmp on a busy machine it can outlast
  // the second below and push the analysis into an interval of its own. The baseline comes
  // after it, so the interval measured is the second below and not the walk's own CPU time.
  backend.slow.prefetch();
  backend.slow.wait_idle();
  backend.metrics.state = make_metrics_state();
  const platform::CpuReading machineBefore = platform::read_cpu();
  const double childBefore = process_ticks(child.pid);
  std::this_thread::sleep_for(1s);
  const platform::CpuReading machineAfter = platform::read_cpu();
  const double childAfter = process_ticks(child.pid);
  const auto metrics = command(backend, "get_metrics");
  std::this_thread::sleep_for(5ms);
  const auto processes = command(backend, "get_processes");
  const auto analysis = command(backend, "analyze_system");
  ASSERT_FALSE(metrics.contains("error")) << metrics;
  ASSERT_FALSE(analysis.contains("error")) << analysis;

  // Both describe the second that just passed, as the kernel counted it.
  const auto span = static_cast<double>(machineAfter.total - machineBefore.total);
  const auto busy = static_cast<double>(machineAfter.busy - machineBefore.busy);
  EXPECT_NEAR(metrics["cpu"].get<double>(), busy / span * 100, 5.0);
  const auto* row = row_of(processes, child.pid);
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

TEST(LinuxProcesses, ASampleEndsTheMachinesAndTheProcessesIntervalAtOneReading) {
  BusyChild child;  // keeps the machine's tick counts moving between any two reads
  ASSERT_GT(child.pid, 0);
  MetricsState state = make_metrics_state();
  for (int round = 0; round < 3; ++round) {
    std::this_thread::sleep_for(300ms);
    sample_metrics(state);
    const platform::CpuReading& machine = state.cpuReading;
    const platform::CpuReading& processes = state.processes.cpuAtRefresh;
    EXPECT_EQ(processes.total, machine.total) << "round " << round;
    EXPECT_EQ(processes.busy, machine.busy) << "round " << round;
    EXPECT_EQ(processes.processors, machine.processors) << "round " << round;
  }
}

TEST(LinuxProcesses, AChildWritingKnownBytesShowsThatTrafficAndItsStoppedState) {
  Backend backend;
  backend.metrics.state = make_metrics_state();
  constexpr std::size_t bytes = 8 * kMib;
  WritingChild child(bytes);
  ASSERT_GT(child.pid, 0);
  let_an_interval_pass();

  const auto list = with_metrics(backend.metrics, [](MetricsState& state) {
    const double seconds = refresh_processes(state);
    return std::pair{snapshot_processes(state, seconds), seconds};
  });
  const auto& [rows, seconds] = std::get<0>(list);
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const ProcessEntry& e) { return e.pid == static_cast<std::uint32_t>(child.pid); });
  ASSERT_NE(row, rows.end());
  // The rate times its own interval gives the bytes back up to the last bit of a double.
  const double movedMib = row->diskMbps * seconds;
  EXPECT_GE(movedMib, 8.0 * (1 - 1e-12));
  EXPECT_LT(movedMib, 9.0);
  EXPECT_EQ(row->status, "suspended");
  EXPECT_EQ(row->name, std::filesystem::read_symlink("/proc/self/exe").filename().string());
}

TEST(LinuxProcesses, GetMetricsAnswersRealFigures) {
  Backend backend;
  backend.metrics.state = make_metrics_state();
  WritingChild child(4 * kMib);
  ASSERT_GT(child.pid, 0);
  let_an_interval_pass();
  const auto reply = run_command(backend, "get_metrics", "");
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

  const auto processes = run_command(backend, "get_processes", "");
  ASSERT_TRUE(processes && processes->ok);
  const auto list = nlohmann::json::parse(processes->payload);
  EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                          [](const auto& e) { return e["pid"] == static_cast<std::uint32_t>(::getpid()); }));
}

TEST(LinuxProcesses, AProcessWhoseMainThreadExitedIsListedWithItsLoadAndCanBeEnded) {
  Backend backend;
  backend.metrics.state = make_metrics_state();
  OrphanedThreadChild child;
  ASSERT_GT(child.pid, 0);
  for (int i = 0; i < 500 && process_state(child.pid) != 'Z'; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_EQ(process_state(child.pid), 'Z') << "the main thread never exited";
  std::this_thread::sleep_for(500ms);

  const auto list = command(backend, "get_processes");
  const auto* row = row_of(list, child.pid);
  ASSERT_NE(row, nullptr) << "a process with a live thread is running";
  EXPECT_GT((*row)["cpu"].get<double>(), 1.0);
  EXPECT_GE((*row)["ramMb"].get<double>(), 64.0) << "memory is read through the live thread";
  EXPECT_TRUE((*row)["name"].get<std::string>().starts_with("python3")) << (*row)["name"];
  EXPECT_EQ((*row)["status"], "running");

  const auto ended = command(backend, "end_task", "{\"pid\":" + std::to_string(child.pid) + "}");
  EXPECT_TRUE(ended.is_null()) << ended;
  EXPECT_EQ(row_of(command(backend, "get_processes"), child.pid), nullptr);
}

}  // namespace
}  // namespace orvane
