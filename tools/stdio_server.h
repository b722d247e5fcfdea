#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "commands/command_table.h"

namespace orvane {

// One request line {"id":…,"cmd":…,"args":…} -> one answer line {"id":…,"ok":…} or
// {"id":…,"error":"…"}. The id is echoed as given (null when the line has none).
std::string answer_request_line(Backend& backend, std::string_view line);

// Answers request lines from in until it ends; one MetricsState serves them all.
void serve_stdio(Backend& backend, std::istream& in, std::ostream& out);

}  // namespace orvane
