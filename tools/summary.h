#pragma once

#include <iosfwd>

#include "commands/command_table.h"

namespace orvane {

// A short readable account of this PC for a terminal, taken from the commands' answers.
// Returns the process exit code.
int print_summary(Backend& backend, std::ostream& out);

}  // namespace orvane
