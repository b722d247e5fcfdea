#include "diagnosis/analyze_system.h"

#include <gtest/gtest.h>

#include "commands/command_table.h"

namespace orvane {
namespace {

TEST(AnalyzeSystem, AnswersACompleteResultOnThisMachine) {
  SharedMetrics shared;
  shared.state = make_metrics_state();
  const auto answer = analyze_system(shared);
  ASSERT_FALSE(failed(answer));
  const auto& result = std::get<AnalysisResult>(answer);

  unsigned total = 0;
  for (const auto& issue : result.issues) total += issue.impactPoints;
  EXPECT_EQ(result.healthScore, 100 - std::min(total, 85u));
  EXPECT_FALSE(result.summary.empty());
  EXPECT_FALSE(result.estimatedPerformanceImpact.empty());
  EXPECT_EQ(result.recommendations.size(), std::min<std::size_t>(result.issues.size(), 6));
  EXPECT_TRUE(result.confidenceScore == 62 || result.confidenceScore == 78 || result.confidenceScore == 84 ||
              result.confidenceScore == 90)
      << int{result.confidenceScore};
  EXPECT_GT(result.analysisDurationMs, 0.0);
  EXPECT_FALSE(shared.poisoned);
}

TEST(AnalyzeSystem, PoisonedLockFailsAndCollectsNothing) {
  SharedMetrics shared;
  shared.poisoned = true;
  const auto before = shared.state.lastProcessRefresh;
  const auto answer = analyze_system(shared);
  ASSERT_TRUE(failed(answer));
  EXPECT_EQ(std::get<Failure>(answer).message,
            "metrics state lock poisoned: poisoned lock: another task failed inside");
  EXPECT_EQ(shared.state.lastProcessRefresh, before);
}

TEST(AnalyzeSystem, AnsweredThroughTheCommandTable) {
  SharedMetrics shared;
  shared.state = make_metrics_state();
  const auto reply = run_command(shared, "analyze_system", "{}");
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->ok) << reply->payload;
  EXPECT_EQ(reply->payload.rfind("{\"healthScore\":", 0), 0u) << reply->payload;
}

}  // namespace
}  // namespace orvane
