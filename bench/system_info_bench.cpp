// get_system_info end to end on this machine, and the temp walk over 100,000 fixture files.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "commands/command_table.h"
#include "health/temp_size.h"

namespace {

namespace fs = std::filesystem;

// The backend is made once per run of this function, so only the first iteration can include the
// wait for the first slow readings.
void GetSystemInfo(benchmark::State& state) {
  orvane::Backend backend;
  backend.metrics.state = orvane::make_metrics_state();
  for (auto _ : state) {
    auto reply = orvane::run_command(backend, "get_system_info", "");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(GetSystemInfo)->Unit(benchmark::kMillisecond);

// 100,000 files of 1 KiB (sparse), 100 folders of 1,000 each, made once and removed at exit.
struct Fixture {
  fs::path root;
  Fixture() {
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "orvane-walk-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    for (int d = 0; d < 100; ++d) {
      const fs::path folder = root / ("d" + std::to_string(d));
      fs::create_directory(folder);
      for (int f = 0; f < 1000; ++f) {
        // ftruncate sets the length without writing data, which keeps the setup quick and the
        // files sparse.
        const int fd = open((folder / ("f" + std::to_string(f))).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0 && ftruncate(fd, 1024) == 0) close(fd);
      }
    }
  }
  ~Fixture() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

void TempWalk100kFiles(benchmark::State& state) {
  // The library may call this function several times to settle the iteration count; static keeps
  // the files from being rebuilt each time.
  static Fixture fixture;
  for (auto _ : state) {
    const auto estimate = orvane::estimate_temp_size({fixture.root.string()});
    // The sum goes by file length, 102,400,000 bytes, so a walk that misses files reports an error
    // instead of a good time.
    if (estimate.bytes != 100'000ull * 1024) state.SkipWithError("wrong byte count");
    benchmark::DoNotOptimize(estimate);
  }
  // Counts 100,000 files and 100 folders per walk.
  state.SetItemsProcessed(state.iterations() * 100'100);
}
BENCHMARK(TempWalk100kFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
