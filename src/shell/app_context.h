#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shell/app_identity.h"
#include "shell/embedded_files.h"

namespace orvane {

// The one window, in logical pixels. Resizable and decorated, no maximum, placed by the system.
struct WindowConfig {
  std::string_view label = "main";
  std::string_view title = kProductName;
  int width = 1280;
  int height = 800;
  int minWidth = 900;
  int minHeight = 620;
  // The page's background (--bg in its style sheet), painted from the first frame so the
  // window never flashes white while the page loads.
  std::string_view background = "#0b0f17";
};

// Everything the shell needs to open the window: built once before the event loop starts.
struct AppContext {
  WindowConfig window;
  std::span<const EmbeddedFile> pageAssets;
  std::span<const EmbeddedFile> windowIcons;
  std::string bridgeToken;  // known only to the shell and the top frame's bridge script
};

// Checks the tables (the page must have its entry document) and draws the launch's bridge
// token. Throws std::runtime_error on a table the shell cannot serve.
AppContext build_app_context(std::span<const EmbeddedFile> pages, std::span<const EmbeddedFile> icons);

}  // namespace orvane
