/*
 * Runs analyze_system on the real machine, so the assertions check how fields relate instead of
 * fixed readings. The cases cover a complete answer, a poisoned lock and the route through the
 * command table.
 */
#include "diagnosis/analyze_system.h"

#include <gtest/gtest.h>

#include "commands/command_table.h"

namespace orvane {
namespace {

TEST(AnalyzeSystem, AnswersACompleteResultOnThisMachine) {
  Backend backend;
  backend.metrics.state = make_metrics_state();
  const auto answer = analyze_system(backend.metrics, backend.slow);
  ASSERT_FALSE(failed(answer));
  const auto& result = std::get<AnalysisResult>(answer);

  unsigned total = 0;
  for (const auto& issue : result.issues) total += issue.impactPoints;
  // The deduction stops at 85: issues worth 100 points still leave a score of 15.
  EXPECT_EQ(result.healthScore, 100 - std::min(total, 85u));
  EXPECT_FALSE(result.summary.empty());
  EXPECT_FALSE(result.estimatedPerformanceImpact.empty());
  // One recommendation per issue, up to six: eight issues give six.
  EXPECT_EQ(result.recommendations.size(), std::min<std::size_t>(result.issues.size(), 6));
  EXPECT_TRUE(result.confidenceScore == 62 || result.confidenceScore == 78 || result.confidenceScore == 84 ||
              result.confidenceScore == 90)
      << int{result.confidenceScore};
  EXPECT_GT(result.analysisDurationMs, 0.0);
  EXPECT_FALSE(backend.metrics.poisoned);
}

TEST(AnalyzeSystem, PoisonedLockFailsAndCollectsNothing) {
  Backend backend;
  backend.metrics.poisoned = true;
  // An unchanged refresh time shows that the failed call did no process sampling.
  const auto before = backend.metrics.state.lastProcessRefresh;
  const auto answer = analyze_system(backend.metrics, backend.slow);
  ASSERT_TRUE(failed(answer));
  EXPECT_EQ(std::get<Failure>(answer).message,
            "metrics state lock poisoned: poisoned lock: another task failed inside");
  EXPECT_EQ(backend.metrics.state.lastProcessRefresh, before);
}

TEST(AnalyzeSystem, AnsweredThroughTheCommandTable) {
  Backend backend;
  backend.metrics.state = make_metrics_state();
  const auto reply = run_command(backend, "analyze_system", "{}");
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->ok) << reply->payload;
  // rfind from position 0 can match only at the start, so this is a prefix test: healthScore must
  // be the first key.
  EXPECT_EQ(reply->payload.rfind("{\"healthScore\":", 0), 0u) << reply->payload;
}

}  // namespace
}  // namespace orvane
