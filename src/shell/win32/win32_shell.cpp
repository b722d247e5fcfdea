// The Windows shell: a Win32 window hosting Microsoft Edge WebView2.
#include <windows.h>
#include <objbase.h>

#include "platform/win32/wide_text.h"
#include "shell/app_shell.h"
#include "shell/win32/main_window.h"
#include "shell/win32/web_view_host.h"

namespace orvane {

Result<ShellBuilder> create_shell(int, char**) {
  // The web view's callbacks arrive on this thread, through its message loop.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(com) && com != RPC_E_CHANGED_MODE) return Failure{"cannot start COM on the main thread"};
  // Without a runtime there is no window to show: stop before the backend starts any work.
  if (auto runtime = load_webview_runtime(); failed(runtime)) return std::get<Failure>(runtime);
  return ShellBuilder{};
}

void show_start_failure(const std::string& message) {
  // Started from Explorer or a shortcut, a GUI program's error stream reaches nobody; when a
  // caller does read it (a console, a script, a test), the written message is enough.
  const HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
  if (stream != nullptr && stream != INVALID_HANDLE_VALUE && GetFileType(stream) != FILE_TYPE_UNKNOWN) return;
  MessageBoxW(nullptr, widen(message).c_str(), widen(kProductName).c_str(), MB_OK | MB_ICONERROR);
}

Result<Done> run_shell(ShellBuilder builder, const AppContext& context) {
  WebViewHost host;
  host.context = &context;
  host.handler = std::move(builder.handler);
  host.waits = std::move(builder.waits);
  MainWindow window{context.window, [&host](const RECT& client) { fit_web_view(host, client); },
                    [&host](const std::string& answer) { post_answer(host, answer); }};
  auto created = create_main_window(window);
  if (const auto* failure = std::get_if<Failure>(&created)) return *failure;
  host.window = std::get<HWND>(created);
  if (auto started = start_web_view(host); failed(started)) {
    host.window = nullptr;
    DestroyWindow(std::get<HWND>(created));
    return std::get<Failure>(started);
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  close_web_view(host);
  if (host.failure) return *host.failure;
  return Done{};
}

}  // namespace orvane
