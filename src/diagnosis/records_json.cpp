/*
 * Writes a diagnosed issue, a recommendation or a whole analysis result as one JSON object. The
 * three write_json overloads share a pattern: open the object, pass the members to field under
 * keys spelled like the member names, then close it.
 */
#include "diagnosis/analysis_result.h"

namespace orvane {

void write_json(JsonWriter& w, const DiagnosedIssue& i) {
  w.begin_object();
  field(w, "id", i.id);
  field(w, "title", i.title);
  field(w, "severity", i.severity);
  field(w, "explanation", i.explanation);
  field(w, "whyItMatters", i.whyItMatters);
  field(w, "recommendedAction", i.recommendedAction);
  field(w, "estimatedImprovement", i.estimatedImprovement);
  field(w, "confidenceScore", i.confidenceScore);
  field(w, "impactPoints", i.impactPoints);
  w.end_object();
}

void write_json(JsonWriter& w, const Recommendation& r) {
  w.begin_object();
  field(w, "issueId", r.issueId);
  field(w, "title", r.title);
  field(w, "action", r.action);
  field(w, "reason", r.reason);
  field(w, "priority", r.priority);
  field(w, "estimatedImprovement", r.estimatedImprovement);
  w.end_object();
}

void write_json(JsonWriter& w, const AnalysisResult& a) {
  w.begin_object();
  field(w, "healthScore", a.healthScore);
  field(w, "severity", a.severity);
  field(w, "summary", a.summary);
  // The entries here are DiagnosedIssue and Recommendation records, which have their own overloads
  // above. A member added to either struct needs a field call there too, or it stays out of the
  // JSON.
  field(w, "issues", a.issues);
  field(w, "recommendations", a.recommendations);
  field(w, "estimatedPerformanceImpact", a.estimatedPerformanceImpact);
  field(w, "confidenceScore", a.confidenceScore);
  field(w, "analysisDurationMs", a.analysisDurationMs);
  w.end_object();
}

}  // namespace orvane
