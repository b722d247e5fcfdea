/*
 * Ignores SIGPIPE, so writing to a closed pipe fails with EPIPE instead of ending the process.
 */
#include "platform/closed_output.h"

#include <csignal>

namespace orvane::platform {

void survive_closed_output() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace orvane::platform
