// The Windows shell: a Win32 window hosting Microsoft Edge WebView2.
#include <windows.h>
#include <objbase.h>

#include "shell/app_shell.h"
#include "shell/win32/main_window.h"
#include "shell/win32/web_view_host.h"

namespace orvane {

Result<ShellBuilder> create_shell(int, char**) {
  // The web view's callbacks arrive on this thread, through its message loop.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(com) && com != RPC_E_CHANGED_MODE) return Failure{"cannot start COM on the main thread"};
  return ShellBuilder{false, {}};
}

Result<Done> run_shell(ShellBuilder builder, const AppContext& context) {
  WebViewHost host;
  host.context = &context;
  host.handler = std::move(builder.handler);
  MainWindow window{context.window, [&host](const RECT& client) { fit_web_view(host, client); }};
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
