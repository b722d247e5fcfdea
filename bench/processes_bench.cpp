// get_processes end to end on this machine, and the pure list builder over synthetic tables.
#include <benchmark/benchmark.h>

#include <random>

#include "commands/command_table.h"
#include "telemetry/processes.h"
#include "wire/json_writer.h"

namespace {

// Times the whole command: lookup by name, table refresh, list building and JSON. The backend is
// kept across iterations, so each refresh after the first starts from the table the last one left.
void BM_GetProcesses(benchmark::State& run) {
  orvane::Backend backend;
  backend.metrics.state = orvane::make_metrics_state();
  std::size_t bytes = 0;
  for (auto _ : run) {
    const auto reply = orvane::run_command(backend, "get_processes", "");
    // The name is in the command table, so the optional holds a reply and can be read without a
    // check.
    bytes = reply->payload.size();
    benchmark::DoNotOptimize(bytes);
  }
  run.counters["processes"] = static_cast<double>(backend.metrics.state.processes.rows.size());
  run.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GetProcesses)->Unit(benchmark::kMillisecond);

// A table like a busy desktop's: most processes idle (many ties at 0), a few busy.
orvane::MetricsState synthetic(std::size_t count) {
  orvane::MetricsState state;
  // Set by hand, because no refresh runs on a synthetic table to fill it in.
  state.processes.cpuAtRefresh.processors = 8;
  // The fixed seed gives the same table on each call with the same count, so repeated runs time
  // the same work.
  std::mt19937 random(42);
  std::uniform_int_distribution<int> busy(0, 9);
  std::uniform_real_distribution<float> usage(0.0f, 400.0f);
  for (std::size_t i = 0; i < count; ++i) {
    orvane::ProcessRow row;
    row.pid = static_cast<std::uint32_t>(4 * i + 4);
    row.name = "process-" + std::to_string(i) + ".exe";
    // One draw in ten is 0, so about 400 of 4000 rows are busy and the rest tie at 0.
    row.cpuUsage = busy(random) == 0 ? usage(random) : 0.0f;
    // Cycles from 1 MiB to 128 MiB; the largest value, 1 << 27, still fits in 32 bits.
    row.workingSetBytes = 1u << 20u << (i % 8);
    row.readBytes = 4096 * i;
    row.writtenBytes = 8192 * i;
    state.processes.rows.push_back(std::move(row));
  }
  return state;
}

void BM_SnapshotProcesses(benchmark::State& run) {
  const auto state = synthetic(static_cast<std::size_t>(run.range(0)));
  for (auto _ : run) benchmark::DoNotOptimize(orvane::snapshot_processes(state, 1.0));
  // Hands the row count to Complexity(), which fits the growth of the time over the four sizes.
  run.SetComplexityN(run.range(0));
}
BENCHMARK(BM_SnapshotProcesses)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity();

// Uses the same tables as BM_SnapshotProcesses, so the difference between the two is the cost of
// writing the JSON.
void BM_SnapshotProcessesJson(benchmark::State& run) {
  const auto state = synthetic(static_cast<std::size_t>(run.range(0)));
  for (auto _ : run) benchmark::DoNotOptimize(orvane::to_json(orvane::snapshot_processes(state, 1.0)));
  run.SetComplexityN(run.range(0));
}
BENCHMARK(BM_SnapshotProcessesJson)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
