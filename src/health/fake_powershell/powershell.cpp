// A stand-in powershell.exe for the Windows tests, put where the system's own one lives.
// ORVANE_FAKE_POWERSHELL chooses what it does:
//   unset          print nothing and exit 0 (what Wine's own stub does)
//   print:<text>   print <text> on standard output, exit 0
//   fail:<text>    print <text> on standard error, exit 1
//   args           print each argument it was given on its own line, exit 0
//   hang           never finish
//   where          print one disk record whose model is the path it was started from, exit 0
//   holds:<n>      print "held" if handle value <n> is a signalled event here, else "not held"
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>

namespace {

void write(DWORD stream, const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(stream), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

int main() {
  wchar_t mode[8192];
  const DWORD length = GetEnvironmentVariableW(L"ORVANE_FAKE_POWERSHELL", mode, 8192);
  if (length == 0 || length >= 8192) return 0;
  const std::wstring m(mode, length);
  if (m.starts_with(L"print:")) {
    write(STD_OUTPUT_HANDLE, m.substr(6));
  } else if (m.starts_with(L"fail:")) {
    write(STD_ERROR_HANDLE, m.substr(5));
    return 1;
  } else if (m == L"args") {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i) write(STD_OUTPUT_HANDLE, std::wstring(args[i]) + L"\n");
    LocalFree(args);
  } else if (m == L"where") {
    wchar_t path[MAX_PATH];
    const DWORD size = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring model;
    for (const wchar_t c : std::wstring(path, size)) model += c == L'\\' ? std::wstring(L"\\\\") : std::wstring(1, c);
    write(STD_OUTPUT_HANDLE, L"{\"Model\":\"" + model + L"\",\"Status\":\"OK\"}");
  } else if (m.starts_with(L"holds:")) {
    const auto value = static_cast<std::uintptr_t>(std::stoull(m.substr(6)));
    const bool held = WaitForSingleObject(reinterpret_cast<HANDLE>(value), 0) == WAIT_OBJECT_0;
    write(STD_OUTPUT_HANDLE, held ? L"held" : L"not held");
  } else if (m == L"hang") {
    Sleep(INFINITE);
  }
  return 0;
}
