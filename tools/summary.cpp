/*
 * Runs one system analysis and prints it as plain text: the score and summary, a few
 * recommendations, then confidence and timing. A failed analysis prints its message and returns 1
 * instead.
 */
#include "summary.h"

#include <algorithm>
#include <cstddef>
#include <ostream>

#include "base/number_text.h"
#include "diagnosis/analyze_system.h"

namespace orvane {

namespace {

constexpr std::size_t kShownRecommendations = 3;

}  // namespace

int print_summary(Backend& backend, std::ostream& out) {
  out << "Orvane (headless)\n";
  const auto answer = analyze_system(backend.metrics, backend.slow);
  if (const auto* failure = std::get_if<Failure>(&answer)) {
    out << "The analysis could not run: " << failure->message << '\n';
    return 1;
  }
  const auto& result = std::get<AnalysisResult>(answer);
  // The unsigned{} wrapper prints digits even for an 8-bit field, which a stream would write as a
  // character.
  out << "Health score: " << unsigned{result.healthScore} << "/100 (" << result.severity << ")\n"
      << result.summary << '\n'
      << result.estimatedPerformanceImpact << '\n';

  // With 5 recommendations, 3 are shown and the closing line reports 2 more; with 2, both are
  // shown and that line is left out.
  const std::size_t shown = std::min(result.recommendations.size(), kShownRecommendations);
  if (shown == 0) {
    out << "\nNothing to do right now.\n";
  } else {
    out << "\nTop recommendations:\n";
    for (std::size_t i = 0; i < shown; ++i) {
      const auto& rec = result.recommendations[i];
      // The printed number is the recommendation's own priority, not its position in the loop.
      out << "  " << unsigned{rec.priority} << ". " << rec.title << '\n'
          << "     " << rec.action << '\n'
          << "     Expect: " << rec.estimatedImprovement << '\n';
    }
    if (result.recommendations.size() > shown) {
      out << "  (" << result.recommendations.size() - shown << " more in the app's Performance Analysis page)\n";
    }
  }
  out << "\nConfidence " << unsigned{result.confidenceScore} << "%, data collected in "
      << fixed_text(result.analysisDurationMs, 0) << " ms.\n";
  return 0;
}

}  // namespace orvane
