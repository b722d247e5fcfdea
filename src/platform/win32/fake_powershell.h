#pragma once

#include <windows.h>

#include <string>

#include "platform/child_process.h"
#include "platform/win32/wide_text.h"

namespace orvane {

// Copies the stand-in (ORVANE_STAND_IN_POWERSHELL, set by the test build) over the system's
// own powershell.exe, once per run: Wine's prefix is the tests' own.
inline bool install_stand_in_powershell() {
  static const bool installed = [] {
    wchar_t standIn[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"ORVANE_STAND_IN_POWERSHELL", standIn, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    const std::wstring target = widen(system_powershell());
    const std::wstring folder = target.substr(0, target.rfind(L'\\'));
    CreateDirectoryW(folder.substr(0, folder.rfind(L'\\')).c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    return CopyFileW(standIn, target.c_str(), FALSE) != 0;
  }();
  return installed;
}

// Chooses what the stand-in powershell.exe does for the length of one test.
struct FakePowerShell {
  explicit FakePowerShell(const std::string& mode) {
    installed = install_stand_in_powershell();
    SetEnvironmentVariableW(L"ORVANE_FAKE_POWERSHELL", widen(mode).c_str());
  }
  ~FakePowerShell() { SetEnvironmentVariableW(L"ORVANE_FAKE_POWERSHELL", nullptr); }
  bool installed = false;
};

}  // namespace orvane
