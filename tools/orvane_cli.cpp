// orvane-cli: the backend without a window.
//   orvane-cli <command> [args-json]   answer one command (JSON on stdout, or the error on stderr, exit 1)
//   orvane-cli --stdio                 answer one JSON request per line with one long-lived state
//   orvane-cli --summary               a short readable account of this PC
#include <iostream>
#include <string>
#include <string_view>

#include "commands/command_table.h"
#include "stdio_server.h"
#include "summary.h"

int main(int argc, char** argv) {
  using namespace orvane;
  if (argc < 2) {
    std::cerr << "usage: orvane-cli <command> [args-json] | --stdio | --summary\n";
    return 2;
  }
  const std::string_view mode = argv[1];
  SharedMetrics shared;
  shared.state = make_metrics_state();
  if (mode == "--stdio") {
    std::ios::sync_with_stdio(false);
    serve_stdio(shared, std::cin, std::cout);
    return 0;
  }
  if (mode == "--summary") return print_summary(shared, std::cout);
  const auto reply = run_command(shared, mode, argc > 2 ? argv[2] : "");
  if (!reply) {
    std::cerr << command_not_found(mode) << '\n';
    return 1;
  }
  if (!reply->ok) {
    std::cerr << reply->payload << '\n';
    return 1;
  }
  std::cout << reply->payload << '\n';
  return 0;
}
