// The Linux process-table refresh against libproc2 (the library behind ps and top), both
// reading the same fields of every process: pid, name (executable, else the kernel's short
// name), user + system time, start time, state, resident set, storage read and write bytes;
// and against the floor of reading each process's stat, io and statm files once (open, one
// read, close; nothing parsed: the files Orvane reads every refresh). Run with extra idle children to show how the cost grows with the
// process count; the program ends by printing the three CPU times per refresh and the ratios
// ours/libproc2 and ours/floor per process count. Suggested run:
//   process_refresh_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <libproc2/pids.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/system_snapshot.h"
#include "telemetry/processes.h"

namespace {

// Idle children that exist for the length of one benchmark.
struct IdleChildren {
  std::vector<pid_t> pids;
  explicit IdleChildren(long count) {
    for (long i = 0; i < count; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::pause();
        ::_exit(0);
      }
      if (pid > 0) pids.push_back(pid);
    }
  }
  ~IdleChildren() {
    for (pid_t pid : pids) ::kill(pid, SIGKILL);
    for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
  }
};

void BM_OursRefreshProcesses(benchmark::State& run) {
  IdleChildren extra(run.range(0));
  orvane::MetricsState state;
  orvane::refresh_processes(state);
  for (auto _ : run) {
    state.lastProcessRefresh = {};  // every refresh ends an interval
    benchmark::DoNotOptimize(orvane::refresh_processes(state));
  }
  run.counters["processes"] = static_cast<double>(state.processes.rows.size());
}
BENCHMARK(BM_OursRefreshProcesses)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// One read of a pseudo-file; the byte count.
long read_once(int dir, const char* path, char* buf, std::size_t cap) {
  const int fd = ::openat(dir, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const long n = ::read(fd, buf, cap);
  ::close(fd);
  return n;
}

void BM_FloorOneReadPerFile(benchmark::State& run) {
  IdleChildren extra(run.range(0));
  char buf[1024];
  char path[32];
  long processes = 0;
  for (auto _ : run) {
    processes = 0;
    DIR* dir = ::opendir("/proc");
    const int proc = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
      unsigned pid = 0;
      const char* end = entry->d_name + std::strlen(entry->d_name);
      const auto parsed = std::from_chars(entry->d_name, end, pid);
      if (parsed.ec != std::errc() || parsed.ptr != end) continue;
      std::snprintf(path, sizeof path, "%u/stat", pid);
      if (read_once(proc, path, buf, sizeof buf) <= 0) continue;
      std::snprintf(path, sizeof path, "%u/io", pid);
      benchmark::DoNotOptimize(read_once(proc, path, buf, sizeof buf));
      std::snprintf(path, sizeof path, "%u/statm", pid);
      benchmark::DoNotOptimize(read_once(proc, path, buf, sizeof buf));
      ++processes;
    }
    ::closedir(dir);
  }
  run.counters["processes"] = static_cast<double>(processes);
}
BENCHMARK(BM_FloorOneReadPerFile)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PeerLibproc2(benchmark::State& run) {
  IdleChildren extra(run.range(0));
  enum pids_item items[] = {PIDS_ID_PID, PIDS_CMD,   PIDS_EXE,           PIDS_TICS_ALL,      PIDS_TICS_BEGAN,
                            PIDS_STATE,  PIDS_RSS,   PIDS_IO_READ_BYTES, PIDS_IO_WRITE_BYTES};
  struct pids_info* info = nullptr;
  if (procps_pids_new(&info, items, static_cast<int>(std::size(items))) < 0) {
    run.SkipWithError("libproc2 could not start");
    return;
  }
  int count = 0;
  for (auto _ : run) {
    struct pids_fetch* fetched = procps_pids_reap(info, PIDS_FETCH_TASKS_ONLY);
    count = fetched ? fetched->counts->total : 0;
    benchmark::DoNotOptimize(fetched);
  }
  run.counters["processes"] = count;
  procps_pids_unref(&info);
}
BENCHMARK(BM_PeerLibproc2)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// Keeps each run's CPU time per iteration (the median when repeated) so the ratio can be
// printed at the end. CPU time, because on a shared machine the wall time mostly measures
// waiting for a core.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> perIteration;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      perIteration[r.run_name.str()] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* extra : {"0", "1000"}) {
    const std::string suffix = std::string("/") + extra;
    const auto ours = reporter.perIteration.find("BM_OursRefreshProcesses" + suffix);
    const auto floor = reporter.perIteration.find("BM_FloorOneReadPerFile" + suffix);
    const auto peer = reporter.perIteration.find("BM_PeerLibproc2" + suffix);
    const auto end = reporter.perIteration.end();
    if (ours == end || floor == end || peer == end) continue;
    std::printf(
        "extra children %s: Orvane %.3f ms, libproc2 %.3f ms, one read per file %.3f ms; "
        "Orvane/libproc2 = %.3f, Orvane/floor = %.3f\n",
        extra, ours->second, peer->second, floor->second, ours->second / peer->second, ours->second / floor->second);
  }
  benchmark::Shutdown();
  return 0;
}
