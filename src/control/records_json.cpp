/*
 * Writes a startup app as one JSON object, its keys equal to the struct's field names and in their
 * order.
 */
#include "control/startup_app.h"

namespace orvane {

void write_json(JsonWriter& w, const StartupApp& a) {
  w.begin_object();
  field(w, "id", a.id);
  field(w, "name", a.name);
  field(w, "publisher", a.publisher);
  field(w, "impact", a.impact);
  field(w, "enabled", a.enabled);
  field(w, "explanation", a.explanation);
  w.end_object();
}

}  // namespace orvane
