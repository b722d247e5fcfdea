#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "health/slow_readings.h"
#include "telemetry/shared_metrics.h"
#include "wire/command_reply.h"

namespace orvane {

// What the commands work on: the shared metrics state, and the slow health readings that a
// worker thread keeps fresh off the command path.
struct Backend {
  SharedMetrics metrics;
  SlowReadingsCache slow{system_slow_sources()};
};

// The names of the eight commands, in the order of the table.
const std::vector<std::string_view>& command_names();

// Runs one command to completion. nullopt when the name is not a command; the shell then
// rejects the call with command_not_found(name).
std::optional<CommandReply> run_command(Backend& backend, std::string_view name,
                                        std::string_view args_json);

// True when running the command now would wait for the run's first slow readings. A shell
// runs such a call off its event loop, so that the window never waits for a folder walk.
bool command_would_wait(Backend& backend, std::string_view name);

// Runs one command's body; anything it throws becomes the command's internal-error sentence.
CommandReply run_guarded(std::string_view name, const std::function<CommandReply()>& body);

}  // namespace orvane
