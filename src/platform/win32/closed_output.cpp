/*
 * Does nothing on Windows, so calling it changes no state.
 */
#include "platform/closed_output.h"

namespace orvane::platform {

void survive_closed_output() {}

}  // namespace orvane::platform
