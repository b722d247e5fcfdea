// The diagnosis rules against a crowded picture, and the whole analyze_system run on this
// machine: the collection should dominate, the rules should cost next to nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "diagnosis/analyze_system.h"
#include "diagnosis/diagnose.h"

namespace {

using namespace orvane;

// The four inputs that diagnose takes before its final number, built by crowded_picture and then
// only read.
struct Picture {
  LiveMetrics sample;
  std::vector<ProcessEntry> processes;
  SystemInfo system;
  std::vector<StartupApp> startupApps;
};

// Names repeat, since 2000 processes share 12 of them: i = 0, 12, 24 and so on are all chrome.exe,
// so rules that go by name meet many rows with the same one.
Picture crowded_picture() {
  static const char* const kNames[] = {"chrome.exe",        "svchost.exe", "msedge.exe",  "Teams.exe",
                                       "SearchIndexer.exe", "steam.exe",   "explorer.exe", "RuntimeBroker.exe",
                                       "firefox.exe",       "Code.exe",    " dwm.exe",     "OneDrive.exe"};
  Picture p;
  p.sample.cpu = 91.5f;
  // 14,900 of 16,384 MB is about 91 percent in use.
  p.sample.ram = {.usedMb = 14'900, .totalMb = 16'384};
  p.sample.disk = {.readMbps = 70, .writeMbps = 20, .activePct = 45};
  // Dividing 60 by i + 1 gives 60, 30, 20, 15 and so on, so the rows come out in falling cpu order
  // and need no sort.
  for (std::uint32_t i = 0; i < 2000; ++i) {
    // Sorted by cpu, highest first, as snapshot_processes hands it over.
    p.processes.push_back(ProcessEntry{.pid = 1000 + i,
                                       .name = kNames[i % std::size(kNames)],
                                       .cpu = 60.0f / static_cast<float>(i + 1),
                                       .ramMb = static_cast<double>((i * 37) % 3000),
                                       .diskMbps = static_cast<double>(i % 17)});
  }
  // The volumes run from C to V. Free space climbs from 3 GB to 79 GB of 500, or 0.6 to 15.8
  // percent, so the disks range from nearly full to less tight.
  for (int v = 0; v < 20; ++v) {
    p.system.disks.push_back(DiskSpace{.name = std::string(1, static_cast<char>('C' + v)) + ": (Volume)",
                                       .freeGb = 3.0 + 4.0 * v,
                                       .totalGb = 500});
  }
  p.system.uptimeSeconds = 1'500'000;
  p.system.hardwareStatus.battery = {.status = "available", .percentage = 9, .acPowerState = "offline"};
  // Every fourth entry from 0 to 24 is "high", which makes 7 of the 25.
  for (int a = 0; a < 25; ++a) {
    p.startupApps.push_back(StartupApp{.id = "hkcu:" + std::to_string(a), .impact = a % 4 == 0 ? "high" : "low"});
  }
  return p;
}

void BM_Diagnose2000Processes20Volumes(benchmark::State& state) {
  // Built before the loop, so the cost of making the picture stays out of the measured time.
  const Picture p = crowded_picture();
  for (auto _ : state) {
    benchmark::DoNotOptimize(diagnose(p.sample, p.processes, p.system, p.startupApps, 1.0));
  }
}
BENCHMARK(BM_Diagnose2000Processes20Volumes)->Unit(benchmark::kMicrosecond);

void BM_AnalyzeSystemEndToEnd(benchmark::State& state) {
  // Both objects outlive the iterations, so later calls reuse the state and the readings, while
  // the first may also wait for the first slow readings.
  SharedMetrics shared;
  shared.state = make_metrics_state();
  SlowReadingsCache slow(system_slow_sources());
  double collectionMs = 0;
  for (auto _ : state) {
    const auto answer = analyze_system(shared, slow);
    // An answer without an AnalysisResult adds nothing to the sum.
    if (const auto* result = std::get_if<AnalysisResult>(&answer)) collectionMs += result->analysisDurationMs;
    benchmark::DoNotOptimize(answer);
  }
  // kAvgIterations divides the sum by the iteration count: three runs of 40 ms add up to 120 and
  // show as 40, to be compared with the whole time per call.
  state.counters["collection_ms"] =
      benchmark::Counter(collectionMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AnalyzeSystemEndToEnd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
