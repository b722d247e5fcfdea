#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/result.h"
#include "shell/app_context.h"

namespace orvane {

inline constexpr wchar_t kMainWindowClass[] = L"OrvaneMainWindow";

// Posted to the window by a thread that ran a call the loop did not wait for; lparam is the
// answer, a std::string made with new that the window takes.
inline constexpr UINT kCallAnsweredMessage = WM_APP + 1;

// The one top-level window: sizes are logical pixels scaled by the window's DPI (the
// process declares per-monitor awareness in its manifest), the minimum enforced on every
// resize, placed by Windows, the icon group from the executable's resources. Destroying it
// ends the message loop.
struct MainWindow {
  WindowConfig config;
  std::function<void(const RECT& client)> resized;         // the web view follows the client area
  std::function<void(const std::string& answer)> answered;  // sent on to the page
};

// Creates and shows the window; `window` must outlive it.
Result<HWND> create_main_window(MainWindow& window);

// The outer size that gives a client area of width x height logical pixels at dpi.
SIZE outer_size(int width, int height, UINT dpi);

}  // namespace orvane
