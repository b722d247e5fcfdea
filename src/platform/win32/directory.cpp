/*
 * Lists folders and resolves, tests and joins paths through the Win32 wide-character calls. Paths
 * are UTF-8 outside and are converted with widen and narrow around each system call. Listing hands
 * entries to a callback one at a time and gathers no list of its own.
 */
#include "platform/directory.h"

#include <windows.h>

#include "base/text_trim.h"
#include "platform/win32/wide_text.h"

namespace orvane {

namespace {

constexpr DWORD kNameSurrogate = 0x20000000;

// Closes the search on every way out of the loop, including an exception from on_entry. It must
// hold a valid handle.
struct FindHandle {
  HANDLE h;
  ~FindHandle() { FindClose(h); }
};

}  // namespace

bool list_directory(const std::string& path, const std::function<void(const DirectoryEntry&)>& on_entry) {
  WIN32_FIND_DATAW data;
  const std::wstring pattern = widen(join_path(path, "*"));
  const HANDLE h = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                    FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;  // an empty drive root
  const FindHandle closer{h};
  for (;;) {
    const std::wstring_view wide = data.cFileName;
    if (wide != L"." && wide != L"..") {
      const std::string name = narrow(wide);
      DirectoryEntry entry{.name = name};
      // Symbolic links, junctions and mount points carry the name-surrogate bit; other
      // reparse points (cloud placeholders, deduplicated files) are ordinary entries.
      entry.link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && (data.dwReserved0 & kNameSurrogate);
      entry.directory = !entry.link && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
      if (!entry.link && !entry.directory) {
        // The cast comes first because shifting a 32-bit DWORD by 32 is undefined.
        entry.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
      }
      on_entry(entry);
    }
    if (!FindNextFileW(h, &data)) {
      // A listing that breaks off midway still returns true; a last nameless entry with error set
      // reports it.
      if (GetLastError() != ERROR_NO_MORE_FILES) on_entry(DirectoryEntry{.name = {}, .error = true});
      return true;
    }
  }
}

std::optional<std::string> canonical_path(const std::string& path) {
  // Opening a directory requires FILE_FLAG_BACKUP_SEMANTICS.
  const HANDLE h = CreateFileW(widen(path).c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  // When the buffer is too small, the call returns the size needed with the terminator; on
  // success, the length without it. So a length at or above the buffer size means one retry.
  if (length >= buffer.size()) {
    buffer.resize(length);
    length = GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  }
  CloseHandle(h);
  if (length == 0 || length >= buffer.size()) return std::nullopt;
  buffer.resize(length);
  return narrow(buffer);
}

bool is_directory(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string join_path(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && out.back() != '\\' && out.back() != '/') out += '\\';
  out += name;
  return out;
}

std::string path_key(std::string_view canonical) { return ascii_lower(canonical); }

}  // namespace orvane
