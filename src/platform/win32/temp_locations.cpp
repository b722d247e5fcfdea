/*
 * Builds a list of temporary folders from environment variables, skipping those that are unset.
 * Paths are neither checked for existence nor freed of duplicates, so TEMP and TMP may give the
 * same one twice.
 */
#include "platform/temp_locations.h"

#include <windows.h>

#include "platform/directory.h"
#include "platform/win32/wide_text.h"

namespace orvane {

namespace {

std::optional<std::string> variable(const wchar_t* name) {
  std::wstring value(256, L'\0');
  DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
  // A short buffer returns the size needed with the NUL: 300 characters give 301, and the second
  // call then returns 300.
  if (length > value.size()) {
    value.resize(length);
    length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
  }
  // Also catches a value that grew between the two calls.
  if (length == 0 || length >= value.size()) return std::nullopt;
  value.resize(length);
  return narrow(value);
}

}  // namespace

std::vector<std::string> temp_candidate_paths() {
  std::vector<std::string> paths;
  if (const auto temp = variable(L"TEMP")) paths.push_back(*temp);
  if (const auto tmp = variable(L"TMP")) paths.push_back(*tmp);
  if (const auto local = variable(L"LOCALAPPDATA")) {
    for (const char* sub : {"Temp", "Microsoft\\Windows\\INetCache", "Microsoft\\Windows\\WebCache", "CrashDumps"}) {
      paths.push_back(join_path(*local, sub));
    }
  }
  if (const auto windir = variable(L"WINDIR")) paths.push_back(join_path(*windir, "Temp"));
  return paths;
}

}  // namespace orvane
