#pragma once

#include <windows.h>

#include <string>

namespace orvane::platform {

// Test helper: a cmd.exe child that waits on a stdin pipe nobody writes to, so it runs
// until it is ended. Whatever is left running is ended and every handle closed.
struct WaitingChild {
  PROCESS_INFORMATION info{};
  HANDLE stdinWrite = nullptr;

  WaitingChild() {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE stdinRead = nullptr;
    if (!CreatePipe(&stdinRead, &stdinWrite, &inherit, 0)) return;
    SetHandleInformation(stdinWrite, HANDLE_FLAG_INHERIT, 0);
    const HANDLE sink = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                    OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = stdinRead;
    startup.hStdOutput = sink;
    startup.hStdError = sink;
    std::wstring command = L"cmd.exe /q /k";
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &info)) {
      info = {};
    }
    CloseHandle(stdinRead);
    if (sink != INVALID_HANDLE_VALUE) CloseHandle(sink);
  }
  WaitingChild(const WaitingChild&) = delete;
  WaitingChild& operator=(const WaitingChild&) = delete;
  ~WaitingChild() {
    if (info.hProcess != nullptr) {
      TerminateProcess(info.hProcess, 2);
      WaitForSingleObject(info.hProcess, 5000);
    }
    close();
  }

  bool started() const { return info.hProcess != nullptr; }

  // Lets go of the child; its id may then name no process once it has ended.
  void close() {
    if (info.hProcess != nullptr) CloseHandle(info.hProcess);
    if (info.hThread != nullptr) CloseHandle(info.hThread);
    if (stdinWrite != nullptr) CloseHandle(stdinWrite);
    info.hProcess = info.hThread = stdinWrite = nullptr;
  }

  // The exit code once the child has ended within the time, else STILL_ACTIVE.
  DWORD exit_code(DWORD waitMs) const {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(info.hProcess, waitMs) == WAIT_OBJECT_0) GetExitCodeProcess(info.hProcess, &code);
    return code;
  }
};

}  // namespace orvane::platform
