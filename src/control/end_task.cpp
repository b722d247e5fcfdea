/*
 * Ends a process by id unless it belongs to the system or to Orvane, and words each refusal or
 * failure for the user. end_task opens the process, reads its name under the metrics lock, gathers
 * its standing, asks refusal_reason and only then terminates. The two message functions only build
 * text and leave the process alone.
 */
#include "control/end_task.h"

#include <utility>

#include "base/number_text.h"
#include "platform/system_words.h"
#include "telemetry/processes.h"

namespace orvane {

std::optional<std::string> refusal_reason(std::uint32_t pid, std::string_view name, ProcessStanding standing,
                                          const OwnIdentity& self) {
  // These two ids are refused by number alone, even if the platform does not report them as its
  // own.
  if (pid == 0 || pid == 4 || standing.osProcess) return std::string(name) + " is owned by " + std::string(system_words().system);
  // A web view's name is not enough: it must also descend from Orvane, so another program's web
  // view is not refused here.
  if (pid == self.pid || (standing.startedBySelf && is_web_view_name(name))) return std::string("that is Orvane itself");
  // Both names pass through protection_key so that they are compared in the same form; if the own
  // name is unknown, this check is skipped.
  const bool runsOwnExecutable = self.executableName && protection_key(*self.executableName) == protection_key(name);
  if (runsOwnExecutable || has_protected_name(name)) {
    return std::string(name) + " is a protected " + std::string(system_words().system) + " or Orvane process";
  }
  return std::nullopt;
}

std::string refusal_message(std::string_view reason) {
  return "protected process: " + std::string(reason) + ", so Orvane will not end it.";
}

std::string kill_failure_message(const platform::KillError& error) {
  using platform::KillFault;
  using platform::KillStep;
  // Comes first because a process that has gone gets the same message whichever step noticed it.
  if (error.fault == KillFault::not_found) return kProcessNotFoundMessage;
  const bool open = error.step == KillStep::open;
  const std::string system(system_words().system);
  if (error.fault == KillFault::access_denied) {
    return open ? "access denied: " + system + " would not allow Orvane to end this process. Try closing it normally, "
                  "or run Orvane as administrator if you trust the process."
                : "access denied: " + system + " blocked ending this process.";
  }
  const std::string code = fixed_text(error.code, 0);
  return open ? "failed kill: " + system + " could not open the process for ending (error " + code + ")."
              : "failed kill: " + system + " could not end this process (error " + code + ").";
}

Result<Done> end_task(SharedMetrics& shared, std::uint32_t pid) {
  // Opened before anything is read: while the process stays open and running, its id names
  // it, so what is read of that id below describes the process the kill reaches.
  const auto opened = platform::open_process(pid);
  auto name = with_metrics(shared, [pid](MetricsState& state) -> Result<std::string> {
    refresh_processes(state);
    auto found = listed_process_name(state, pid);
    if (!found) return Failure{kProcessNotFoundMessage};
    return std::move(*found);
  });
  // Covers both a poisoned lock and an id that is not in the refreshed list.
  if (auto* failure = std::get_if<Failure>(&name)) return std::move(*failure);

  const OwnIdentity self{platform::own_process_id(), platform::own_executable_name()};
  const ProcessStanding standing{platform::is_os_process(pid), platform::descends_from_self(pid)};
  const auto* process = std::get_if<platform::ProcessHandle>(&opened);
  // Has to follow the reads above: if the process is still running now, the id was not reused
  // while its name and standing were being read.
  if (process != nullptr && !platform::still_running(*process)) return Failure{kProcessNotFoundMessage};
  if (auto reason = refusal_reason(pid, std::get<std::string>(name), standing, self)) {
    return Failure{refusal_message(*reason)};
  }
  // A failed open is reported only after the refusal check, so a protected process is named as
  // protected and not as access denied.
  if (process == nullptr) return Failure{kill_failure_message(std::get<platform::KillError>(opened))};
  if (auto error = platform::terminate_process(*process)) return Failure{kill_failure_message(*error)};

  // The kill stands even if the lock was poisoned meanwhile; only the refresh is skipped.
  with_metrics(shared, [](MetricsState& state) {
    refresh_processes(state);
    return Done{};
  });
  return Done{};
}

}  // namespace orvane
