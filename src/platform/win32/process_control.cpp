#include "platform/process_control.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "base/utf.h"

namespace orvane::platform {

namespace {

KillError kill_error(KillStep step, DWORD code) {
  if (code == ERROR_ACCESS_DENIED) return {step, KillFault::access_denied, code};
  // Windows answers an id that names no process with "the parameter is incorrect".
  if (code == ERROR_INVALID_PARAMETER) return {step, KillFault::not_found, code};
  return {step, KillFault::other, code};
}

}  // namespace

std::optional<KillError> terminate_process(std::uint32_t pid) {
  const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
  if (process == nullptr) return kill_error(KillStep::open, GetLastError());
  const bool ended = TerminateProcess(process, 1) != 0;
  const DWORD code = ended ? ERROR_SUCCESS : GetLastError();
  CloseHandle(process);
  if (!ended) return kill_error(KillStep::terminate, code);
  return std::nullopt;
}

bool is_os_process(std::uint32_t) { return false; }

std::uint32_t own_process_id() { return GetCurrentProcessId(); }

std::optional<std::string> own_executable_name() {
  // Paths may exceed MAX_PATH; grow until the whole path fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) {
      const std::wstring_view path(buffer.data(), length);
      const auto slash = path.find_last_of(L"\\/");
      const std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
      return utf16_to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(name.data()), name.size()));
    }
    if (buffer.size() >= 32768) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace orvane::platform
