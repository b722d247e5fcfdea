/*
 * Stubs autostart files on Windows: the list is absent, and writing or removing fails with a
 * message and touches nothing.
 */
#include "platform/autostart.h"

namespace orvane {

std::optional<std::vector<AutostartFile>> list_autostart_files() { return std::nullopt; }

Result<Done> write_user_autostart_file(std::string_view, std::string_view) {
  return Failure{"this system has no autostart folder"};
}

Result<Done> remove_user_autostart_file(std::string_view) { return Failure{"this system has no autostart folder"}; }

}  // namespace orvane
