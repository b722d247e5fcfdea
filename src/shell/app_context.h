#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shell/embedded_files.h"

namespace orvane {

// The application identity fixed at build time.
inline constexpr std::string_view kProductName = "Orvane";
inline constexpr std::string_view kProductVersion = "1.6.0";
inline constexpr std::string_view kAppIdentifier = "com.orvane.app";
inline constexpr std::string_view kAppDescription = "Orvane \u2014 a friendly PC health and process manager";

// The one window, in logical pixels. Resizable and decorated, no maximum, placed by the system.
struct WindowConfig {
  std::string_view label = "main";
  std::string_view title = kProductName;
  int width = 1280;
  int height = 800;
  int minWidth = 900;
  int minHeight = 620;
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
