#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace orvane {

// Chooses what the stand-in powershell.exe does for the length of one test.
struct FakePowerShell {
  explicit FakePowerShell(const std::string& mode) {
    SetEnvironmentVariableW(L"ORVANE_FAKE_POWERSHELL", widen(mode).c_str());
  }
  ~FakePowerShell() { SetEnvironmentVariableW(L"ORVANE_FAKE_POWERSHELL", nullptr); }
};

}  // namespace orvane
