/*
 * Creates the main window and answers its messages. The MainWindow pointer travels through
 * CreateWindowExW into the window's user data, where window_proc picks it up for each message
 * until WM_DESTROY clears it. Size changes and finished answers are handed on through its two
 * callbacks. Logical sizes from the config pass through outer_size, for the first size as well as
 * for the minimum.
 */
#include "shell/win32/main_window.h"

#include <memory>
#include <string>

#include "platform/os_error.h"
#include "platform/win32/wide_text.h"
#include "shell/hex_colour.h"

namespace orvane {

namespace {

// Both styles go to CreateWindowExW and to the frame calculation in outer_size; if the two
// differed, the client area would come out at the wrong size.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = WS_EX_APPWINDOW;

MainWindow* window_of(HWND hwnd) { return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

void set_icons(HWND hwnd, UINT dpi) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const auto& [which, metric] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
    const int size = GetSystemMetricsForDpi(metric, dpi);
    auto* icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_SHARED));
    // When the icon cannot be loaded, the window keeps the one it has. The handle is shared, so
    // nothing here destroys it.
    if (icon != nullptr) SendMessageW(hwnd, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The first message that carries the creation parameter. After storing it, the message still
  // goes on to DefWindowProcW, whose result lets the creation continue.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  MainWindow* window = window_of(hwnd);
  // Some messages, WM_GETMINMAXINFO among them, arrive before WM_NCCREATE, and others after
  // WM_DESTROY has cleared the pointer.
  if (window == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_GETMINMAXINFO: {
      // Windows expects the minimum as an outer size in physical pixels, so it is worked out anew
      // for the window's current DPI.
      const SIZE least = outer_size(window->config.minWidth, window->config.minHeight, GetDpiForWindow(hwnd));
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize = POINT{least.cx, least.cy};
      return 0;
    }
    case WM_DPICHANGED: {
      // Windows suggests the rectangle that keeps the logical size on the new monitor.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      // The new size comes back as WM_SIZE, which is how the resized callback hears of a change of
      // monitor.
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      set_icons(hwnd, HIWORD(wparam));
      return 0;
    }
    case WM_SIZE: {
      RECT client{};
      GetClientRect(hwnd, &client);
      // This can run before create_main_window returns, since showing the window already sends
      // WM_SIZE; the callback must cope with that.
      if (window->resized) window->resized(client);
      return 0;
    }
    case kCallAnsweredMessage: {
      // Ownership is taken before the callback is tested, so the string is freed even when nobody
      // listens.
      const std::unique_ptr<std::string> answer(reinterpret_cast<std::string*>(lparam));
      if (window->answered) window->answered(*answer);
      return 0;
    }
    case WM_DESTROY:
      // Later messages to this window, such as WM_NCDESTROY, then get default handling and no
      // longer touch the MainWindow.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

}  // namespace

// At 144 DPI, 800 x 600 logical pixels become a client area of 1200 x 900, and the frame is added
// around that.
SIZE outer_size(int width, int height, UINT dpi) {
  RECT rect{0, 0, MulDiv(width, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI),
            MulDiv(height, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI)};
  AdjustWindowRectExForDpi(&rect, kStyle, FALSE, kExStyle, dpi);
  // The adjusted left and top are usually negative, so the size is the difference of the edges and
  // not right and bottom alone.
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

Result<HWND> create_main_window(MainWindow& window) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW klass{};
  klass.cbSize = sizeof klass;
  klass.style = CS_HREDRAW | CS_VREDRAW;
  klass.lpfnWndProc = window_proc;
  klass.hInstance = instance;
  klass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // The page's own background from the first frame, before the web view covers the window.
  static const HBRUSH background = [&] {
    // Runs once per process: the brush made from the first window's config serves any later call
    // too.
    const auto colour = hex_colour(window.config.background);
    return colour ? CreateSolidBrush(RGB(colour->red, colour->green, colour->blue))
                  : reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  }();
  klass.hbrBackground = background;
  klass.lpszClassName = kMainWindowClass;
  // A class left registered by an earlier call is reused and is no failure.
  if (RegisterClassExW(&klass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return Failure{"cannot register the window class: " + os_error_text(GetLastError())};
  }
  const std::wstring title = widen(window.config.title);
  const SIZE start = outer_size(window.config.width, window.config.height, GetDpiForSystem());
  // The window starts hidden, so the correction below happens before it is first seen.
  HWND hwnd = CreateWindowExW(kExStyle, kMainWindowClass, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT, start.cx,
                              start.cy, nullptr, nullptr, instance, &window);
  if (hwnd == nullptr) return Failure{"cannot create the window: " + os_error_text(GetLastError())};
  // Placed on a monitor whose scale differs from the system's: size it for that one.
  const UINT dpi = GetDpiForWindow(hwnd);
  // With the system at 96 DPI and the monitor at 144, a width of 1000 was created as 1000 client
  // pixels and must grow to 1500.
  const SIZE size = outer_size(window.config.width, window.config.height, dpi);
  if (size.cx != start.cx || size.cy != start.cy) {
    SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  set_icons(hwnd, dpi);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd);
  return hwnd;
}

}  // namespace orvane
