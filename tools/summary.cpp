#include "summary.h"

#include <ostream>

#include "lib/command_table.h"

namespace orvane {

int print_summary(SharedMetrics& shared, std::ostream& out) {
  const auto metrics = run_command(shared, "get_metrics", "");
  out << "Orvane (headless)\n";
  out << "Live metrics: " << (metrics ? metrics->payload : std::string("unavailable")) << '\n';
  return metrics && metrics->ok ? 0 : 1;
}

}  // namespace orvane
