#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

enum class ChildEnding { not_started, exited, timed_out };

struct ChildRun {
  ChildEnding ending = ChildEnding::not_started;
  std::uint32_t exitCode = 0;  // meaningful when exited; a child ended by a signal reads as 128 + signal
  std::string out;             // raw bytes of standard output
  std::string err;             // raw bytes of standard error
};

// The PowerShell that Windows itself ships: WindowsPowerShell\v1.0\powershell.exe under the
// system folder (GetSystemDirectoryW), so that no powershell.exe in the program's or the
// current folder or on PATH is ever the one started; empty when that folder is unknown.
// Linux has none: the name, found on the search path.
std::string system_powershell();

// Runs `program` (a full path, or a name found on the search path) with `args`, each passed
// as one argument, and captures both output streams until the child has exited and closed
// them. A child still running when `limit` has passed is killed and reported as timed out.
// The child inherits the environment and working directory; standard input is empty.
ChildRun run_child(const std::string& program, const std::vector<std::string>& args,
                   std::chrono::milliseconds limit);

}  // namespace orvane
