#include "stdio_server.h"

#include <istream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "commands/command_table.h"
#include "wire/json_writer.h"

namespace orvane {

namespace {

std::string error_line(const std::string& id_json, std::string_view message) {
  JsonWriter w;
  w.string(message);
  return "{\"id\":" + id_json + ",\"error\":" + w.take() + "}";
}

}  // namespace

std::string answer_request_line(Backend& backend, std::string_view line) {
  const auto request = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (request.is_discarded() || !request.is_object()) {
    return error_line("null", "request is not a JSON object");
  }
  const auto id_it = request.find("id");
  const std::string id_json = id_it == request.end() ? "null" : id_it->dump();
  const auto cmd_it = request.find("cmd");
  if (cmd_it == request.end() || !cmd_it->is_string()) {
    return error_line(id_json, "request has no \"cmd\" string");
  }
  const auto args_it = request.find("args");
  const std::string args = args_it == request.end() ? std::string() : args_it->dump();
  const auto& name = cmd_it->get_ref<const std::string&>();
  const auto reply = run_command(backend, name, args);
  if (!reply) return error_line(id_json, command_not_found(name));
  if (!reply->ok) return error_line(id_json, reply->payload);
  return "{\"id\":" + id_json + ",\"ok\":" + reply->payload + "}";
}

void serve_stdio(Backend& backend, std::istream& in, std::ostream& out) {
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << answer_request_line(backend, line) << '\n' << std::flush;
  }
}

}  // namespace orvane
