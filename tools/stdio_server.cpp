/*
 * Turns each non-blank input line into one answer line: the request is read, run against the
 * shared backend, and its result wrapped with the request's id.
 */
#include "stdio_server.h"

#include <istream>
#include <ostream>

#include "commands/command_table.h"
#include "wire/json_writer.h"
#include "wire/stdio_request.h"

namespace orvane {

namespace {

std::string error_line(const std::string& id_json, std::string_view message) {
  JsonWriter w;
  // The message is plain text and needs quoting and escaping, while id_json is already JSON and is
  // spliced in as it stands.
  w.string(message);
  return "{\"id\":" + id_json + ",\"error\":" + w.take() + "}";
}

}  // namespace

std::string answer_request_line(Backend& backend, std::string_view line) {
  const auto read = read_stdio_request(line);
  if (const auto* bad = std::get_if<StdioRequestError>(&read)) return error_line(bad->idJson, bad->message);
  const auto& request = std::get<StdioRequest>(read);
  const auto reply = run_command(backend, request.command, request.argsJson);
  if (!reply) return error_line(request.idJson, command_not_found(request.command));
  if (!reply->ok) return error_line(request.idJson, reply->payload);
  return "{\"id\":" + request.idJson + ",\"ok\":" + reply->payload + "}";
}

void serve_stdio(Backend& backend, std::istream& in, std::ostream& out) {
  std::string line;
  // A reader that has gone away ends the service as quietly as the end of input does.
  while (out && std::getline(in, line)) {
    // getline strips only the newline, so \r is listed to skip blank lines with CRLF endings.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // Flushed per answer, so a client waiting for it before sending more is not left hanging.
    out << answer_request_line(backend, line) << '\n' << std::flush;
  }
}

}  // namespace orvane
