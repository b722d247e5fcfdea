#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "base/result.h"
#include "shell/app_context.h"
#include "shell/parked_calls.h"
#include "shell/win32/com_object.h"
#include "shell/win32/webview2.h"
#include "wire/bridge_message.h"

namespace orvane {

// The WebView2 view inside the window: the page served from the asset table on Orvane's own
// https origin, the bridge, and the navigation guard. Everything happens on the UI thread,
// in callbacks the runtime delivers through the window's message loop.
struct WebViewHost {
  const AppContext* context = nullptr;
  CallHandler handler;
  CallFilter waits;  // such calls run off the UI thread; answers come back as kCallAnsweredMessage
  HWND window = nullptr;
  ComRef<webview2::ICoreWebView2Environment> environment;
  ComRef<webview2::ICoreWebView2Controller> controller;
  ComRef<webview2::ICoreWebView2> view;
  std::optional<Failure> failure;  // set when the view could not be made; the window closes
  // A web process that died: the page is loaded again, paced (shell/restart_pacing.h).
  std::optional<std::chrono::steady_clock::time_point> lastRestart;
  bool restartPending = false;
  bool browserGone = false;  // the whole runtime ended: the view is made anew
  ParkedCalls parked;        // last: goes first, waiting for the calls that still use the rest
};

// Finds the installed runtime and loads its client library; fails when there is none.
Result<webview2::CreateEnvironmentEntry> load_webview_runtime();

// Finds the installed runtime and starts creating the view; the rest follows in callbacks.
// Fails at once when no runtime can be loaded.
Result<Done> start_web_view(WebViewHost& host);

// Keeps the view on the window's client area.
void fit_web_view(WebViewHost& host, const RECT& client);

// Sends the answer of a call that ran off the UI thread to the page.
void post_answer(WebViewHost& host, const std::string& answer);

// Closes the view before the window goes.
void close_web_view(WebViewHost& host);

}  // namespace orvane
