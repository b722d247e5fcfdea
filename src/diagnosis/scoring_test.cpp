/*
 * Checks score_issues and severity_rank with hand-made issues whose texts are built from their
 * ids. The tables put totals on both sides of each grade boundary, then cover the summary wording,
 * the sort order, the order of the confidence checks and the cut to six recommendations. Apart
 * from the confidence cases, the tests use a complete picture.
 */
#include "diagnosis/scoring.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Builds an issue in which each text differs and contains the id, so a recommendation filled from
// the wrong member shows up in a comparison. The id is copied, not moved, because the later
// initializers still read it. The default confidence of 80 is below the 90 that would raise the
// result's confidence.
DiagnosedIssue issue(std::string id, std::string severity, std::uint8_t impact, std::uint8_t confidence = 80) {
  return DiagnosedIssue{.id = id,
                        .title = "Title of " + id + ".",
                        .severity = std::move(severity),
                        .explanation = "Explanation of " + id + ".",
                        .whyItMatters = "Why " + id + " matters.",
                        .recommendedAction = "Act on " + id + ".",
                        .estimatedImprovement = "Improvement from " + id,
                        .confidenceScore = confidence,
                        .impactPoints = impact};
}

// With nothing missing, confidence_for gets past its early returns and the issues decide between
// 84 and 90.
constexpr PictureCompleteness kComplete{.hasProcesses = true, .hasMemoryTotal = true, .hasStartupApps = true};

// Reduces a result to its issue ids in result order, so a whole ordering can be compared at once.
std::vector<std::string> ids(const AnalysisResult& r) {
  std::vector<std::string> out;
  for (const auto& i : r.issues) out.push_back(i.id);
  return out;
}

// Neighbouring rows pin the boundaries: 10 and 11 points part "healthy" from "minor", 25 and 26
// part "minor" from "moderate", 45 and 46 part "moderate" from "severe". The impact sentence
// changes between 18 and 19 and between 42 and 43, where severity stays the same.
TEST(Scoring, ScoreSeverityAndImpactFollowTheTotal) {
  struct Row {
    std::vector<std::uint8_t> impacts;
    int score;
    const char* severity;
    const char* impact;
  };
  const char* little = "Little to no slowdown detected.";
  const char* small = "Small improvement expected if you address the top recommendation.";
  const char* noticeable = "Noticeable improvement expected if the top issues are addressed.";
  const char* large = "Large improvement likely if the severe issues are addressed.";
  const Row rows[] = {
      {{}, 100, "healthy", little},
      {{4}, 96, "healthy", small},
      {{10}, 90, "healthy", small},
      {{11}, 89, "minor", small},
      {{18}, 82, "minor", small},
      {{10, 9}, 81, "minor", noticeable},
      {{16, 9}, 75, "minor", noticeable},
      {{18, 8}, 74, "moderate", noticeable},
      {{18, 18}, 64, "moderate", noticeable},
      {{18, 16, 8}, 58, "moderate", noticeable},
      {{18, 16, 9}, 57, "moderate", large},
      {{18, 18, 9}, 55, "moderate", large},
      {{18, 18, 10}, 54, "severe", large},
      {{18, 18, 18, 18, 10, 9, 9}, 15, "severe", large},  // T = 100: the cap of 85 applies
      {{18, 18, 18, 18, 13}, 15, "severe", large},        // T = 85 exactly
  };
  for (const auto& row : rows) {
    std::vector<DiagnosedIssue> issues;
    // The issues are all "minor", even in rows that expect "severe", which shows that the overall
    // severity follows the points and not the severities of the issues. The ids run i0, i1 and so
    // on, from the list's size before the push.
    for (const auto impact : row.impacts) issues.push_back(issue("i" + std::to_string(issues.size()), "minor", impact));
    const auto result = score_issues(issues, kComplete, 0);
    // Added up again here just to name the total in a failure message.
    unsigned total = 0;
    for (const auto impact : row.impacts) total += impact;
    EXPECT_EQ(result.healthScore, row.score) << "T=" << total;
    EXPECT_EQ(result.severity, row.severity) << "T=" << total;
    EXPECT_EQ(result.estimatedPerformanceImpact, row.impact) << "T=" << total;
  }
}

TEST(Scoring, SummaryNamesTheTopIssueAfterSorting) {
  EXPECT_EQ(score_issues({}, kComplete, 0).summary,
            "Your PC looks healthy. No specific slowdown pattern stands out right now.");
  struct Row {
    std::vector<DiagnosedIssue> issues;
    const char* summary;
  };
  // In the rows with several issues the expected top issue is not the first one given, so reading
  // the front before sorting would fail. The opening sentence follows the sum: 6 + 9 = 15 is
  // minor, 18 + 18 = 36 is moderate, and 10 more makes 46, severe.
  const Row rows[] = {
      {{issue("long_uptime", "minor", 4)}, "Your PC looks healthy. Top issue: Title of long_uptime."},
      {{issue("a", "minor", 6), issue("b", "moderate", 9)}, "Your PC has a few minor slowdowns. Top issue: Title of b."},
      {{issue("a", "moderate", 18), issue("b", "severe", 18)}, "Your PC needs attention. Top issue: Title of b."},
      {{issue("a", "moderate", 18), issue("b", "severe", 18), issue("c", "minor", 10)},
       "Your PC is likely feeling slow right now. Top issue: Title of b."},
  };
  for (const auto& row : rows) EXPECT_EQ(score_issues(row.issues, kComplete, 0).summary, row.summary);
}

TEST(Scoring, SortsBySeverityRankThenImpactKeepingRuleOrder) {
  // "urgent" is no known severity, so it ranks 1 and lands last, although its 18 points beat those
  // of "minor5". moderate10 and moderate10b tie on both keys and must keep their input order.
  const auto result = score_issues({issue("moderate18", "moderate", 18), issue("odd", "urgent", 18),
                                    issue("severe16", "severe", 16), issue("moderate10", "moderate", 10),
                                    issue("minor5", "minor", 5), issue("moderate11", "moderate", 11),
                                    issue("moderate10b", "moderate", 10)},
                                   kComplete, 0);
  EXPECT_EQ(ids(result), (std::vector<std::string>{"severe16", "moderate18", "moderate11", "moderate10",
                                                   "moderate10b", "minor5", "odd"}));
  EXPECT_EQ(severity_rank("severe"), 4);
  // The comparison is case-sensitive, so a capital letter drops the text to the lowest rank.
  EXPECT_EQ(severity_rank("Severe"), 1);
}

TEST(Scoring, ConfidenceDecidedInOrder) {
  struct Row {
    const char* what;
    PictureCompleteness picture;
    std::vector<DiagnosedIssue> issues;
    int confidence;
  };
  // The first three rows carry an issue at 94, which would give 90 with a full picture; the
  // missing data must win. The later rows test the limit from both sides, 90 and 89, and an empty
  // list.
  const Row rows[] = {
      {"no processes beats a sure issue", {.hasProcesses = false, .hasMemoryTotal = true, .hasStartupApps = true},
       {issue("a", "severe", 16, 94)}, 62},
      {"no memory total", {.hasProcesses = true, .hasMemoryTotal = false, .hasStartupApps = true},
       {issue("a", "severe", 16, 94)}, 62},
      {"no startup apps", {.hasProcesses = true, .hasMemoryTotal = true, .hasStartupApps = false},
       {issue("a", "severe", 16, 94)}, 78},
      {"an issue at 90", kComplete, {issue("a", "minor", 4, 78), issue("b", "minor", 4, 90)}, 90},
      {"issues under 90", kComplete, {issue("a", "minor", 4, 89)}, 84},
      {"no issues", kComplete, {}, 84},
  };
  for (const auto& row : rows) EXPECT_EQ(score_issues(row.issues, row.picture, 0).confidenceScore, row.confidence) << row.what;
}

TEST(Scoring, FirstSixIssuesBecomeRecommendations) {
  std::vector<DiagnosedIssue> issues;
  // Impacts run from 4 for i0 to 12 for i8 at equal severity, so sorting reverses the list. The
  // six recommendations are then i8 down to i3, and i2, i1 and i0 remain issues without one.
  for (int i = 0; i < 9; ++i) issues.push_back(issue("i" + std::to_string(i), "minor", static_cast<std::uint8_t>(4 + i)));
  const auto result = score_issues(issues, kComplete, 12.5);
  ASSERT_EQ(result.issues.size(), 9u);
  ASSERT_EQ(result.recommendations.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    const auto& rec = result.recommendations[k];
    const auto& from = result.issues[k];
    EXPECT_EQ(rec.priority, k + 1);
    EXPECT_EQ(rec.issueId, from.id);
    EXPECT_EQ(rec.title, from.title);
    EXPECT_EQ(rec.action, from.recommendedAction);
    EXPECT_EQ(rec.reason, from.explanation);
    EXPECT_EQ(rec.estimatedImprovement, from.estimatedImprovement);
  }
  EXPECT_EQ(result.recommendations.front().issueId, "i8");  // the largest impact sorts first
  EXPECT_EQ(result.analysisDurationMs, 12.5);
  // With fewer than six issues the list is just as long as the issues, with no padding.
  EXPECT_EQ(score_issues({issue("a", "minor", 4)}, kComplete, 0).recommendations.size(), 1u);
}

}  // namespace
}  // namespace orvane
