#pragma once

// A reader that goes away (a closed pipe on standard output) must not kill the program:
// Linux would end it with SIGPIPE on the next write. Afterwards such a write only fails, and
// the caller sees the stream's failure. Windows needs nothing: the write fails there already.
namespace orvane::platform {

void survive_closed_output();

}  // namespace orvane::platform
