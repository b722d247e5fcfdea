#pragma once

#include <windows.h>

#include <functional>

#include "base/result.h"
#include "shell/app_context.h"

namespace orvane {

inline constexpr wchar_t kMainWindowClass[] = L"OrvaneMainWindow";

// The one top-level window: sizes are logical pixels scaled by the window's DPI (the
// process declares per-monitor awareness in its manifest), the minimum enforced on every
// resize, placed by Windows, the icon group from the executable's resources. Destroying it
// ends the message loop.
struct MainWindow {
  WindowConfig config;
  std::function<void(const RECT& client)> resized;  // the web view follows the client area
};

// Creates and shows the window; `window` must outlive it.
Result<HWND> create_main_window(MainWindow& window);

// The outer size that gives a client area of width x height logical pixels at dpi.
SIZE outer_size(int width, int height, UINT dpi);

}  // namespace orvane
