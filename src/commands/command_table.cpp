/*
 * Maps command names to handlers and turns whatever a handler gives back into a CommandReply.
 * run_command finds the row by name, parses the arguments and runs the handler under run_guarded;
 * the handler reads its arguments, calls the module that does the work and passes the result to
 * reply, which writes the JSON or the failure sentence. Handlers share state only through the
 * Backend: the metrics state, entered with with_metrics, and the cache of slow readings.
 */
#include "commands/command_table.h"

#include <algorithm>
#include <functional>

#include "control/end_task.h"
#include "control/startup_apps.h"
#include "control/startup_switch.h"
#include "diagnosis/analyze_system.h"
#include "health/collect_hardware.h"
#include "health/collect_system_info.h"
#include "telemetry/processes.h"
#include "telemetry/sampler.h"
#include "wire/command_args.h"
#include "wire/json_writer.h"

namespace orvane {

namespace {

// Overload resolution prefers this more specialized form for a Result, so a Failure becomes a
// rejected reply and is not written as JSON.
template <class T>
CommandReply reply(const Result<T>& result) {
  if (const auto* f = std::get_if<Failure>(&result)) return {false, f->message};
  // The compile-time branch means Done needs no to_json of its own.
  if constexpr (std::is_same_v<T, Done>) {
    return {true, "null"};
  } else {
    return {true, to_json(std::get<T>(result))};
  }
}

template <class T>
CommandReply reply(const T& value) {
  return {true, to_json(value)};
}

CommandReply rejected(const Failure& failure) { return {false, failure.message}; }

using Handler = std::function<CommandReply(Backend&, const CommandArgs&)>;

struct Command {
  std::string_view name;
  Handler run;
  // Must be true for a handler that uses backend.slow; otherwise command_would_wait answers false
  // and a shell would run the waiting call on its event loop.
  bool readsSlow = false;  // needs the slow health readings (SlowReadingsCache::latest)
};

// Arguments are decoded in table order (pid; id, then enabled) before anything runs.
const std::vector<Command>& table() {
  static const std::vector<Command> commands = {
      {"get_metrics",
       [](Backend& backend, const CommandArgs&) {
         return reply(
             with_metrics(backend.metrics, [](MetricsState& state) { return sample_metrics(state).metrics; }));
       }},

      {"get_processes",
       [](Backend& backend, const CommandArgs&) {
         return reply(with_metrics(backend.metrics, [](MetricsState& state) {
           // The refresh has to come first, because the seconds it returns are an input of
           // snapshot_processes. All three steps share one with_metrics call and so work on the
           // same table.
           const double seconds = refresh_processes(state);
           remember_listed(state);
           return snapshot_processes(state, seconds);
         }));
       }},

      {"get_system_info",
       [](Backend& backend, const CommandArgs&) {
         // Fetched before with_metrics, so a wait for the first readings does not happen while the
         // metrics state is in use.
         const SlowReadings slow = backend.slow.latest();
         return reply(
             with_metrics(backend.metrics, [&slow](MetricsState& state) { return collect_system_info(state, slow); }));
       },
       true},

      {"get_hardware_status",
       [](Backend& backend, const CommandArgs&) {
         return reply(collect_hardware_status(backend.slow.latest().diskHealth));
       },
       true},

      {"get_startup_apps", [](Backend&, const CommandArgs&) { return reply(list_startup_apps()); }},

      {"analyze_system",
       [](Backend& backend, const CommandArgs&) { return reply(analyze_system(backend.metrics, backend.slow)); },
       true},

      {"set_startup_app_enabled",
       [](Backend&, const CommandArgs& args) {
         auto id = args.string("id", "set_startup_app_enabled");
         // Each argument is checked before the next is read, so a call with both missing is told
         // about id, and nothing is changed unless both are valid.
         if (const auto* f = std::get_if<Failure>(&id)) return rejected(*f);
         auto enabled = args.boolean("enabled", "set_startup_app_enabled");
         if (const auto* f = std::get_if<Failure>(&enabled)) return rejected(*f);
         return reply(set_startup_app_enabled(std::get<std::string>(id), std::get<bool>(enabled)));
       }},

      {"end_task",
       [](Backend& backend, const CommandArgs& args) {
         auto pid = args.u32("pid", "end_task");
         if (const auto* f = std::get_if<Failure>(&pid)) return rejected(*f);
         return reply(end_task(backend.metrics, std::get<std::uint32_t>(pid)));
       }},
  };
  return commands;
}

}  // namespace

const std::vector<std::string_view>& command_names() {
  // Built once from the table, so a new row shows up here without a second list to maintain.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const auto& c : table()) out.push_back(c.name);
    return out;
  }();
  return names;
}

bool command_would_wait(Backend& backend, std::string_view name) {
  const auto& commands = table();
  const auto command =
      std::find_if(commands.begin(), commands.end(), [name](const Command& c) { return c.name == name; });
  // An unknown name gives false; run_command then answers it at once with nullopt.
  return command != commands.end() && command->readsSlow && !backend.slow.ready();
}

std::optional<CommandReply> run_command(Backend& backend, std::string_view name,
                                        std::string_view args_json) {
  for (const auto& command : table()) {
    if (command.name != name) continue;
    const CommandArgs args = CommandArgs::parse(args_json);
    return run_guarded(name, [&] { return command.run(backend, args); });
  }
  // Keeps an unknown name apart from a command that ran and failed, which returns a reply with
  // false.
  return std::nullopt;
}

CommandReply run_guarded(std::string_view name, const std::function<CommandReply()>& body) {
  // Whatever is thrown, std::exception or not, the page gets a sentence and the program goes on.
  try {
    return body();
  } catch (...) {
    return CommandReply{false, command_failed(name)};
  }
}

}  // namespace orvane
