#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "diagnosis/analysis_result.h"

namespace orvane {

// How complete the collected picture was; an incomplete one lowers the confidence.
struct PictureCompleteness {
  bool hasProcesses = false;
  bool hasMemoryTotal = false;
  bool hasStartupApps = false;
};

// "severe" 4, "moderate" 3, "minor" 2, any other text 1.
int severity_rank(std::string_view severity);

// Highest severity first, then most impact points; equal issues keep rule order.
void sort_issues(std::vector<DiagnosedIssue>& issues);

// Turns the issues of one run (in rule order) into the result: sorted issues, score,
// severity, summary, confidence and up to six recommendations.
AnalysisResult score_issues(std::vector<DiagnosedIssue> issues, const PictureCompleteness& picture,
                            double analysisDurationMs);

}  // namespace orvane
