#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace orvane {

// One request line of `orvane-cli --stdio`: {"id":…,"cmd":"…","args":{…}}.
struct StdioRequest {
  std::string idJson;    // the id's own JSON text, echoed as given; "null" when absent
  std::string command;   // the decoded "cmd" string
  std::string argsJson;  // the args value's own text, decoded once by the command; "" when absent
};

// A line that is no request: the sentence to answer with, and the id when it could be read.
struct StdioRequestError {
  std::string idJson;
  std::string message;
};

// The deepest nesting a request may have; its arguments need two levels.
inline constexpr int kMaxRequestDepth = 64;

// Reads one line without recursion, so no input can exhaust the stack. The members' own text
// is kept: `"pid": -0` reaches the command as written, not as a re-encoded 0.
std::variant<StdioRequest, StdioRequestError> read_stdio_request(std::string_view line);

}  // namespace orvane
