// orvane-cli: the backend without a window.
//   orvane-cli <command> [args-json]   answer one command (JSON on stdout, or the error on stderr, exit 1)
//   orvane-cli --stdio                 answer one JSON request per line with one long-lived state
//   orvane-cli --summary               a short readable account of this PC
#include <chrono>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "commands/command_table.h"
#include "platform/closed_output.h"
#include "stdio_server.h"
#include "summary.h"

namespace {

// A one-shot run measures CPU and rates over this much time after its baseline, not over
// the few milliseconds since start-up.
constexpr std::chrono::milliseconds kOneShotInterval{500};

bool measures_rates(std::string_view mode) {
  return mode == "get_metrics" || mode == "get_processes" || mode == "analyze_system" || mode == "--summary";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvane;
  platform::survive_closed_output();
  if (argc < 2) {
    std::cerr << "usage: orvane-cli <command> [args-json] | --stdio | --summary\n";
    return 2;
  }
  const std::string_view mode = argv[1];
  Backend backend;
  backend.metrics.state = make_metrics_state();
  if (mode == "--stdio") {
    std::ios::sync_with_stdio(false);
    serve_stdio(backend, std::cin, std::cout);
    return 0;
  }
  if (measures_rates(mode)) std::this_thread::sleep_until(backend.metrics.state.lastProcessRefresh + kOneShotInterval);
  if (mode == "--summary") return print_summary(backend, std::cout);
  const auto reply = run_command(backend, mode, argc > 2 ? argv[2] : "");
  if (!reply) {
    std::cerr << command_not_found(mode) << '\n';
    return 1;
  }
  if (!reply->ok) {
    std::cerr << reply->payload << '\n';
    return 1;
  }
  // An answer nobody could read is no success, but nothing is left to say it to either.
  std::cout << reply->payload << '\n' << std::flush;
  return std::cout ? 0 : 1;
}
