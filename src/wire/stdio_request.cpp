#include "wire/stdio_request.h"

#include <nlohmann/json.hpp>

namespace orvane {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Walks JSON text a byte at a time, knowing whether it is inside a string and how deep the
// arrays and objects around it nest.
struct JsonCursor {
  int depth = 0;
  bool inString = false;

  // Steps over text[i], and over the escaped byte after a backslash; answers the next index.
  std::size_t step(std::string_view text, std::size_t i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') return i + 2;
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    }
    return i + 1;
  }
};

// Whether the JSON text nests arrays and objects deeper than `limit`; strings are skipped.
bool nests_deeper_than(std::string_view text, int limit) {
  JsonCursor cursor;
  for (std::size_t i = 0; i < text.size();) {
    i = cursor.step(text, i);
    if (cursor.depth > limit) return true;
  }
  return false;
}

// The end of the JSON value that starts at `at` in text already known to be valid JSON.
std::size_t value_end(std::string_view text, std::size_t at) {
  JsonCursor cursor;
  for (std::size_t i = at; i < text.size();) {
    const char c = text[i];
    const bool outside = !cursor.inString && cursor.depth == 0;
    // A number or literal ends where the next separator or closing bracket starts.
    if (outside && i > at && (c == ',' || c == '}' || c == ']' || is_blank(c))) return i;
    i = cursor.step(text, i);
    // A string, array or object ends with its own closing byte.
    if (!cursor.inString && cursor.depth == 0 && (c == '"' || c == '}' || c == ']')) return i;
  }
  return text.size();
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  return at;
}

}  // namespace

std::variant<StdioRequest, StdioRequestError> read_stdio_request(std::string_view line) {
  if (nests_deeper_than(line, kMaxRequestDepth)) {
    return StdioRequestError{"null", "request nests deeper than " + std::to_string(kMaxRequestDepth) + " levels"};
  }
  const std::size_t open = skip_blanks(line, 0);
  if (open >= line.size() || line[open] != '{' || !nlohmann::json::accept(line)) {
    return StdioRequestError{"null", "request is not a JSON object"};
  }
  // The line is one valid object: walk its members, the last of a repeated key winning.
  StdioRequest request{"null", {}, {}};
  std::string_view cmd;
  for (std::size_t at = skip_blanks(line, open + 1); at < line.size() && line[at] == '"';) {
    const std::size_t keyEnd = value_end(line, at);
    const auto key = nlohmann::json::parse(line.substr(at, keyEnd - at)).get<std::string>();
    const std::size_t valueStart = skip_blanks(line, skip_blanks(line, keyEnd) + 1);
    const std::size_t valueEnd = value_end(line, valueStart);
    const std::string_view value = line.substr(valueStart, valueEnd - valueStart);
    if (key == "id") request.idJson = value;
    if (key == "cmd") cmd = value;
    if (key == "args") request.argsJson = value;
    at = skip_blanks(line, valueEnd);
    if (at < line.size() && line[at] == ',') at = skip_blanks(line, at + 1);
  }
  if (cmd.empty() || cmd.front() != '"') return StdioRequestError{request.idJson, "request has no \"cmd\" string"};
  request.command = nlohmann::json::parse(cmd).get<std::string>();
  return request;
}

}  // namespace orvane
