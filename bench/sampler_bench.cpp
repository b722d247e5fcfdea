// One sample_metrics on this machine: memory, CPU, the full process table and the interfaces.
#include <benchmark/benchmark.h>

#include "telemetry/sampler.h"

namespace {

void BM_SampleMetrics(benchmark::State& run) {
  orvane::MetricsState state = orvane::make_metrics_state();
  for (auto _ : run) {
    // Every sample starts an interval, as the page's once-a-second poll does.
    state.lastProcessRefresh = state.lastNetworkRefresh = {};
    benchmark::DoNotOptimize(orvane::sample_metrics(state));
  }
  run.counters["processes"] = static_cast<double>(state.processes.rows.size());
}
BENCHMARK(BM_SampleMetrics)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
