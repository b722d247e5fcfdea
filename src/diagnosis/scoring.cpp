/*
 * Turns a list of issues into one graded result. score_issues sorts first, since the summary and
 * the recommendations both rely on the most serious issue being at the front. It then adds up the
 * impact points, and that total alone decides the health score, overall severity and impact
 * sentence. Confidence comes from how complete the picture was and, when nothing was missing, from
 * how sure the issues are.
 */
#include "diagnosis/scoring.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace orvane {

namespace {

// Keeps the health score at 15 or above: a total of 100 is cut to 85, and 100 - 85 = 15. It also
// keeps the subtraction from wrapping below zero.
constexpr unsigned kScoreCap = 85;
constexpr std::size_t kMaxRecommendations = 6;

struct Grade {
  const char* severity;
  const char* impact;
};

// Severity steps after 10, 25 and 45 points, while the impact sentence steps after 0, 18 and 42,
// so the two change at different totals. A total of 43 is still "moderate" but already has the
// "Large improvement" text. The tests run upward, so their order matters.
Grade grade_for(unsigned total) {
  if (total == 0) return {"healthy", "Little to no slowdown detected."};
  if (total <= 10) return {"healthy", "Small improvement expected if you address the top recommendation."};
  if (total <= 18) return {"minor", "Small improvement expected if you address the top recommendation."};
  if (total <= 25) return {"minor", "Noticeable improvement expected if the top issues are addressed."};
  if (total <= 42) return {"moderate", "Noticeable improvement expected if the top issues are addressed."};
  if (total <= 45) return {"moderate", "Large improvement likely if the severe issues are addressed."};
  return {"severe", "Large improvement likely if the severe issues are addressed."};
}

// Expects sorted issues, because the title comes from the front one. The severity is the overall
// one from the total, not that of the top issue.
std::string summary_for(std::string_view severity, const std::vector<DiagnosedIssue>& issues) {
  if (issues.empty()) return "Your PC looks healthy. No specific slowdown pattern stands out right now.";
  std::string prefix;
  if (severity == "healthy") {
    prefix = "Your PC looks healthy.";
  } else if (severity == "minor") {
    prefix = "Your PC has a few minor slowdowns.";
  } else if (severity == "moderate") {
    prefix = "Your PC needs attention.";
  } else {
    prefix = "Your PC is likely feeling slow right now.";
  }
  return prefix + " Top issue: " + issues.front().title;
}

// Missing processes or memory total outweigh missing startup apps, and both outweigh the issues'
// own confidence. With a full picture, one issue at 90 or more gives 90; otherwise, also with no
// issues, it is 84.
std::uint8_t confidence_for(const PictureCompleteness& picture, const std::vector<DiagnosedIssue>& issues) {
  if (!picture.hasProcesses || !picture.hasMemoryTotal) return 62;
  if (!picture.hasStartupApps) return 78;
  const bool sure = std::ranges::any_of(issues, [](const DiagnosedIssue& i) { return i.confidenceScore >= 90; });
  return sure ? 90 : 84;
}

}  // namespace

int severity_rank(std::string_view severity) {
  if (severity == "severe") return 4;
  if (severity == "moderate") return 3;
  if (severity == "minor") return 2;
  return 1;
}

void sort_issues(std::vector<DiagnosedIssue>& issues) {
  // Stable, so issues equal in rank and points keep the order they came in.
  std::ranges::stable_sort(issues, [](const DiagnosedIssue& a, const DiagnosedIssue& b) {
    const int ra = severity_rank(a.severity);
    const int rb = severity_rank(b.severity);
    if (ra != rb) return ra > rb;
    return a.impactPoints > b.impactPoints;
  });
}

AnalysisResult score_issues(std::vector<DiagnosedIssue> issues, const PictureCompleteness& picture,
                            double analysisDurationMs) {
  sort_issues(issues);
  unsigned total = 0;
  for (const auto& issue : issues) total += issue.impactPoints;
  const Grade grade = grade_for(total);

  AnalysisResult result;
  result.healthScore = static_cast<std::uint8_t>(100 - std::min(total, kScoreCap));
  result.severity = grade.severity;
  result.summary = summary_for(result.severity, issues);
  result.estimatedPerformanceImpact = grade.impact;
  result.confidenceScore = confidence_for(picture, issues);
  result.analysisDurationMs = analysisDurationMs;
  const std::size_t count = std::min(issues.size(), kMaxRecommendations);
  for (std::size_t i = 0; i < count; ++i) {
    const DiagnosedIssue& issue = issues[i];
    result.recommendations.push_back(Recommendation{
        .issueId = issue.id,
        .title = issue.title,
        .action = issue.recommendedAction,
        .reason = issue.explanation,
        .priority = static_cast<std::uint8_t>(i + 1),
        .estimatedImprovement = issue.estimatedImprovement,
    });
  }
  result.issues = std::move(issues);
  return result;
}

}  // namespace orvane
