/*
 * Plain data that carries a diagnosis from the issue rules through scoring to JSON. The rules fill
 * DiagnosedIssue values, and an AnalysisResult holds them beside the recommendations and the
 * overall verdict. The write_json overloads write these types through one JsonWriter.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wire/json_writer.h"

namespace orvane {

struct DiagnosedIssue {
  std::string id;
  std::string title;
  std::string severity;  // "minor" | "moderate" | "severe"
  std::string explanation;
  std::string whyItMatters;
  std::string recommendedAction;
  std::string estimatedImprovement;
  std::uint8_t confidenceScore = 0;
  // Points this issue takes off the health score of 100. An analysis loses at most 85 points in
  // total.
  std::uint8_t impactPoints = 0;
};

struct Recommendation {
  std::string issueId;
  std::string title;
  std::string action;
  std::string reason;
  std::uint8_t priority = 0;
  std::string estimatedImprovement;
};

struct AnalysisResult {
  std::uint8_t healthScore = 100;
  std::string severity = "healthy";
  std::string summary;
  std::vector<DiagnosedIssue> issues;
  std::vector<Recommendation> recommendations;
  std::string estimatedPerformanceImpact;
  std::uint8_t confidenceScore = 0;
  double analysisDurationMs = 0;
};

void write_json(JsonWriter& w, const DiagnosedIssue& i);
void write_json(JsonWriter& w, const Recommendation& r);
void write_json(JsonWriter& w, const AnalysisResult& a);

}  // namespace orvane
