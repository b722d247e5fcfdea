// Any Run value name and command, and any id the page sends, must give an entry or a
// sentence; the program path is always a piece of the command.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/utf.h"
#include "control/startup_entry.h"
#include "control/startup_switch.h"
#include "platform/memory_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const std::string raw(reinterpret_cast<const char*>(data), size);
  // Registry text reaches these functions as valid UTF-8.
  const std::string text = sanitize_utf8(raw);
  const auto split = text.find('\n');
  const std::string_view name = std::string_view(text).substr(0, split);
  const std::string_view command = split == std::string::npos ? std::string_view() : std::string_view(text).substr(split + 1);

  const std::string_view path = startup_program_path(command);
  if (!path.empty() && (path.data() < command.data() || path.data() + path.size() > command.data() + command.size())) {
    std::abort();
  }
  const StartupApp app = startup_entry("hkcu", name, command, true);
  if (app.publisher.empty() || app.impact.empty() || app.explanation.empty()) std::abort();

  MemoryRegistry memory;
  memory.put_text(RegistryRoot::current_user, u"Software\\Microsoft\\Windows\\CurrentVersion\\Run", utf8_to_utf16(name),
                  utf8_to_utf16(command));
  const auto result = set_startup_app_enabled(memory.registry(), raw, (size & 1) != 0, 0);
  if (failed(result) && std::get<Failure>(result).message.empty()) std::abort();
  if (memory.open_handles() != 0) std::abort();
  return 0;
}
