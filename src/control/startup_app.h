#pragma once

#include <string>

#include "wire/json_writer.h"

namespace orvane {

// One element of get_startup_apps. impact: "high", "medium", "low" or "none".
struct StartupApp {
  std::string id;
  std::string name;
  std::string publisher;
  std::string impact;
  bool enabled = true;
  std::string explanation;
};

void write_json(JsonWriter& w, const StartupApp& a);

}  // namespace orvane
