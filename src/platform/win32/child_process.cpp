#include "platform/child_process.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "platform/win32/command_line.h"
#include "platform/win32/wide_text.h"

namespace orvane {

namespace {

using Clock = std::chrono::steady_clock;

struct Handle {
  HANDLE h = nullptr;
  Handle() = default;
  explicit Handle(HANDLE handle) : h(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { reset(); }
  void reset(HANDLE handle = nullptr) {
    if (h) CloseHandle(h);
    h = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
  }
};

// An overlapped read end for us and an inheritable write end for the child. Anonymous pipes
// cannot be waited on with a time limit, so this is a uniquely named one.
bool make_pipe(Handle& read, Handle& write) {
  static std::atomic<unsigned> serial{0};
  const std::wstring name = L"\\\\.\\pipe\\orvane-child-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(serial++);
  read.reset(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                 PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, 65536, 0, nullptr));
  if (!read.h) return false;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  write.reset(CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return write.h != nullptr;
}

// One pipe being drained: a pending overlapped read whose event signals completion.
struct Reader {
  Reader(HANDLE p, std::string* s) : pipe(p), sink(s) {}

  HANDLE pipe;
  std::string* sink;
  Handle event{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  OVERLAPPED overlapped{};
  char buffer[16384];
  bool open = event.h != nullptr;

  // Issues reads until one is pending; false once the pipe is closed.
  void start() {
    while (open) {
      overlapped = {};
      overlapped.hEvent = event.h;
      DWORD got = 0;
      if (ReadFile(pipe, buffer, sizeof buffer, &got, &overlapped)) {
        sink->append(buffer, got);
        continue;
      }
      if (GetLastError() != ERROR_IO_PENDING) open = false;
      return;
    }
  }
  void finish() {
    DWORD got = 0;
    if (GetOverlappedResult(pipe, &overlapped, &got, FALSE)) {
      sink->append(buffer, got);
      start();
    } else {
      open = false;
    }
  }
  void cancel() {
    if (!open) return;
    CancelIoEx(pipe, &overlapped);
    DWORD got = 0;
    GetOverlappedResult(pipe, &overlapped, &got, TRUE);
    open = false;
  }
};

DWORD milliseconds_until(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<DWORD>(left) : 0;
}

}  // namespace

std::string system_powershell() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return narrow(std::wstring(folder, length) + L"\\WindowsPowerShell\\v1.0\\powershell.exe");
}

ChildRun run_child(const std::string& program, const std::vector<std::string>& args,
                   std::chrono::milliseconds limit) {
  ChildRun run;
  Handle outRead, outWrite, errRead, errWrite;
  if (!make_pipe(outRead, outWrite) || !make_pipe(errRead, errWrite)) return run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Handle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));

  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::wstring commandLine = widen(windows_command_line(words));
  // The child inherits its three standard handles and nothing else: any other inheritable
  // handle (our caller's output, another child's pipe being made on another thread) would stay
  // open for as long as this child lives and keep its reader waiting.
  HANDLE inherited[3];
  DWORD inheritedCount = 0;
  for (const HANDLE h : {input.h, outWrite.h, errWrite.h}) {
    if (h) inherited[inheritedCount++] = h;
  }
  SIZE_T listSize = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize);
  std::vector<std::byte> listStorage(listSize);
  const auto list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listStorage.data());
  if (!InitializeProcThreadAttributeList(list, 1, 0, &listSize)) return run;
  const bool listed = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                                inheritedCount * sizeof(HANDLE), nullptr, nullptr) != 0;
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = input.h;
  startup.StartupInfo.hStdOutput = outWrite.h;
  startup.StartupInfo.hStdError = errWrite.h;
  startup.lpAttributeList = list;
  PROCESS_INFORMATION info{};
  const bool started = listed && CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                                EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                                &startup.StartupInfo, &info) != 0;
  DeleteProcThreadAttributeList(list);
  if (!started) return run;
  const Handle process(info.hProcess);
  const Handle thread(info.hThread);
  // Only the child holds the write ends now, so the pipes close when it (and any child of its) is done.
  outWrite.reset();
  errWrite.reset();
  input.reset();

  Reader readers[2] = {Reader(outRead.h, &run.out), Reader(errRead.h, &run.err)};
  for (auto& r : readers) r.start();
  const auto deadline = Clock::now() + limit;
  bool late = false;
  while (readers[0].open || readers[1].open) {
    HANDLE events[2];
    Reader* owners[2];
    DWORD count = 0;
    for (auto& r : readers) {
      if (r.open) {
        events[count] = r.event.h;
        owners[count++] = &r;
      }
    }
    const DWORD woke = WaitForMultipleObjects(count, events, FALSE, milliseconds_until(deadline));
    if (woke >= WAIT_OBJECT_0 && woke < WAIT_OBJECT_0 + count) {
      owners[woke - WAIT_OBJECT_0]->finish();
    } else {
      late = true;
      break;
    }
  }
  if (!late) late = WaitForSingleObject(process.h, milliseconds_until(deadline)) != WAIT_OBJECT_0;
  if (late) {
    TerminateProcess(process.h, 1);
    WaitForSingleObject(process.h, 5000);
    for (auto& r : readers) r.cancel();
    run.ending = ChildEnding::timed_out;
    return run;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.h, &code);
  run.ending = ChildEnding::exited;
  run.exitCode = code;
  return run;
}

}  // namespace orvane
