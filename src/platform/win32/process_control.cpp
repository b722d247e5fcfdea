#include "platform/process_control.h"

#include <windows.h>
#include <tlhelp32.h>

#include <string_view>
#include <unordered_map>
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

// Windows releases a terminated process a moment after TerminateProcess returns; wait that
// long so a refresh right after no longer lists it.
constexpr DWORD kExitWaitMs = 500;

HANDLE handle_of(const ProcessHandle& process) { return reinterpret_cast<HANDLE>(process.native()); }

}  // namespace

void ProcessHandle::close() {
  if (native_ != kNone) CloseHandle(reinterpret_cast<HANDLE>(native_));
  native_ = kNone;
}

std::variant<ProcessHandle, KillError> open_process(std::uint32_t pid) {
  const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
  if (process == nullptr) return kill_error(KillStep::open, GetLastError());
  return ProcessHandle(reinterpret_cast<std::intptr_t>(process));
}

bool still_running(const ProcessHandle& process) {
  return WaitForSingleObject(handle_of(process), 0) == WAIT_TIMEOUT;
}

std::optional<KillError> terminate_process(const ProcessHandle& process) {
  if (!TerminateProcess(handle_of(process), 1)) return kill_error(KillStep::terminate, GetLastError());
  WaitForSingleObject(handle_of(process), kExitWaitMs);
  return std::nullopt;
}

bool descends_from_self(std::uint32_t pid) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  std::unordered_map<DWORD, DWORD> parents;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    parents.emplace(entry.th32ProcessID, entry.th32ParentProcessID);
  }
  CloseHandle(snapshot);
  const DWORD self = GetCurrentProcessId();
  // A parent's id may have been reused since it ended, so the chain can loop: bound it.
  for (int step = 0; step < 64; ++step) {
    const auto parent = parents.find(pid);
    if (parent == parents.end() || parent->second == 0 || parent->second == pid) return false;
    if (parent->second == self) return true;
    pid = parent->second;
  }
  return false;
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
