/*
 * Puts the web view in the main window, feeds it the embedded page, answers the page's calls and
 * revives it after a crash. Startup is a chain of callbacks: start_web_view asks for an
 * environment, environment_ready for a controller, and view_ready registers the handlers and the
 * bridge script, whose completion opens the page. The handlers that need the WebViewHost capture
 * it by reference, so it must outlive them. A startup step that fails inside a callback has no
 * caller to return to, so it goes through fail, which stores the message and destroys the window.
 */
#include "shell/win32/web_view_host.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <string>
#include <string_view>

#include "platform/os_error.h"
#include "platform/system_registry.h"
#include "platform/win32/wide_text.h"
#include "shell/hex_colour.h"
#include "shell/page_assets.h"
#include "shell/page_policy.h"
#include "shell/win32/main_window.h"
#include "shell/restart_pacing.h"
#include "shell/webview_runtime.h"

namespace orvane {

namespace {

using namespace webview2;

std::string hresult_text(HRESULT result) { return os_error_text(static_cast<std::uint32_t>(result)); }

// The first failure is kept, so a later one that follows from it cannot hide the cause. It is
// stored before the window goes, so code that runs during the destruction can already read it.
void fail(WebViewHost& host, std::string message) {
  if (!host.failure) host.failure = Failure{std::move(message)};
  if (host.window != nullptr) DestroyWindow(host.window);
}

// Local storage and caches persist in %LOCALAPPDATA%\Orvane.
std::wstring user_data_folder() {
  PWSTR base = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &base))) folder = base;
  // The shell's folder call wants its buffer freed whether it succeeded or not, and CoTaskMemFree
  // accepts null.
  CoTaskMemFree(base);
  return folder + L"\\" + widen(kProductName);
}

// Answers one request on the page's origin from the asset table; never from disk.
HRESULT serve_page(WebViewHost& host, ICoreWebView2WebResourceRequestedEventArgs* args) {
  ComRef<ICoreWebView2WebResourceRequest> request;
  if (FAILED(args->get_Request(request.put()))) return S_OK;
  LPWSTR uri = nullptr;
  if (FAILED(request->get_Uri(&uri))) return S_OK;
  const std::string address = take_com_text(uri);
  const auto path = app_path(address, kWebViewOrigin);
  // Leaving without a response hands the request back to the runtime; returning S_OK is not itself
  // an answer.
  if (!path) return S_OK;
  const EmbeddedFile& file = find_page_asset(host.context->pageAssets, *path);
  const auto body = unpack_file(file);
  // Null when the file could not be unpacked. The page then gets status 500 with an empty body but
  // the same headers.
  const auto* bytes = std::get_if<std::string>(&body);
  // SHCreateMemStream copies the bytes, so the stream does not depend on the unpacked body. It
  // returns a reference already counted, which goes straight into the holder.
  ComRef<IStream> stream;
  *stream.put() = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes != nullptr ? bytes->data() : ""),
                                    bytes != nullptr ? static_cast<UINT>(bytes->size()) : 0);
  const std::wstring headers = widen("Content-Type: " + std::string(file.contentType) +
                                     "\r\nContent-Security-Policy: " + std::string(kContentSecurityPolicy));
  ComRef<ICoreWebView2WebResourceResponse> response;
  const HRESULT made = host.environment->CreateWebResourceResponse(
      stream.get(), bytes != nullptr ? 200 : 500, bytes != nullptr ? L"OK" : L"Internal Server Error",
      headers.c_str(), response.put());
  if (SUCCEEDED(made)) args->put_Response(response.get());
  return S_OK;
}

// Only Orvane's page, in the top frame (the only one whose messages reach this event), with
// this launch's token gets a command run.
HRESULT answer_message(WebViewHost& host, ICoreWebView2WebMessageReceivedEventArgs* args) {
  LPWSTR source = nullptr;
  if (FAILED(args->get_Source(&source))) return S_OK;
  // The sender is checked before its text is even read, so messages from other origins are dropped
  // without a reply.
  if (!app_path(take_com_text(source), kWebViewOrigin)) return S_OK;
  LPWSTR text = nullptr;
  if (FAILED(args->TryGetWebMessageAsString(&text))) return S_OK;
  // Without a usable id there is nobody to answer.
  auto numbered = parse_numbered_bridge_message(take_com_text(text), host.context->bridgeToken);
  if (!numbered) return S_OK;
  // A call that will not wait is answered right here on the UI thread, before the event returns.
  // One that would wait must not hold up the message loop, so it takes the path below.
  if (!call_would_wait(numbered->message, host.waits)) {
    post_answer(host, numbered_bridge_reply(numbered->id, answer_bridge_call(numbered->message, host.handler)));
    return S_OK;
  }
  // The UI thread does not wait for this call: it runs on its own thread, and the window gets
  // its answer as a message.
  host.parked.run([&host, window = host.window, numbered = std::move(*numbered)] {
    // The view may be used only on the UI thread, so the answer travels as a window message. Once
    // it is posted, the string belongs to whoever handles kCallAnsweredMessage, which must delete
    // it; if posting fails, it is deleted here.
    auto* posted =
        new std::string(numbered_bridge_reply(numbered.id, answer_bridge_call(numbered.message, host.handler)));
    if (!PostMessageW(window, kCallAnsweredMessage, 0, reinterpret_cast<LPARAM>(posted))) delete posted;
  });
  return S_OK;
}

// Used for the top document and for frames alike. An address that cannot be read is cancelled just
// like a foreign one.
HRESULT guard_navigation(ICoreWebView2NavigationStartingEventArgs* args) {
  LPWSTR uri = nullptr;
  if (FAILED(args->get_Uri(&uri)) || !is_app_uri(take_com_text(uri), kWebViewOrigin)) args->put_Cancel(TRUE);
  return S_OK;
}

// A timer callback receives only the window handle, so the host travels as a window property:
// recover sets it, restart_when_due reads it and close_web_view removes it.
constexpr wchar_t kHostProperty[] = L"OrvaneWebViewHost";
constexpr UINT_PTR kRestartTimer = 1;

void restart(WebViewHost& host) {
  // Cleared first, so that a process failing during this restart can schedule the next one.
  host.restartPending = false;
  host.lastRestart = std::chrono::steady_clock::now();
  // Only the page's process failed: the view, its handlers and the bridge script are still in
  // place, so opening the page again is enough.
  if (!host.browserGone) {
    if (host.view) host.view->Navigate(widen(kWebViewEntryUri).c_str());
    return;
  }
  // With the browser process gone, none of the old objects can be used. They are dropped before
  // the start, which then goes through the whole chain again and registers everything on a new
  // view.
  host.browserGone = false;
  host.view.reset();
  host.controller.reset();
  host.environment.reset();
  if (auto started = start_web_view(host); failed(started)) fail(host, std::get<Failure>(started).message);
}

void CALLBACK restart_when_due(HWND window, UINT, UINT_PTR timer, DWORD) {
  // Window timers repeat, so this one is stopped before the restart. If the window's property has
  // been removed in the meantime, nothing more happens.
  KillTimer(window, timer);
  if (auto* host = static_cast<WebViewHost*>(GetPropW(window, kHostProperty))) restart(*host);
}

// A dead or hung web process leaves a blank, frozen window: load the page again, from the
// message loop rather than inside the runtime's own event.
HRESULT recover(WebViewHost& host, ICoreWebView2ProcessFailedEventArgs* args) {
  int kind = -1;
  if (FAILED(args->get_ProcessFailedKind(&kind))) return S_OK;
  // Only these three kinds leave the page dead or stuck; for any other kind the page is left as it
  // is.
  if (kind != kBrowserProcessExited && kind != kRenderProcessExited && kind != kRenderProcessUnresponsive) return S_OK;
  // Once set, this stays set until the restart. It must come before the pending check: if the
  // page's process dies and the browser process follows while the timer runs, the one restart then
  // rebuilds everything instead of navigating a dead view.
  host.browserGone = host.browserGone || kind == kBrowserProcessExited;
  if (host.restartPending) return S_OK;
  host.restartPending = true;
  SetPropW(host.window, kHostProperty, &host);
  // The pause depends on how long ago the last restart was, so a page that keeps crashing does not
  // have to be reloaded at full speed. SetTimer takes the count as milliseconds.
  const auto delay = restart_delay(host.lastRestart, std::chrono::steady_clock::now());
  SetTimer(host.window, kRestartTimer, static_cast<UINT>(delay.count()), restart_when_due);
  return S_OK;
}

// Runs before the first navigation, because WebView2 applies most settings only to documents
// loaded afterwards. If the settings cannot be had, the runtime's defaults stay.
void configure(ICoreWebView2* view) {
  ComRef<ICoreWebView2Settings> settings;
  if (FAILED(view->get_Settings(settings.put()))) return;
  settings->put_IsWebMessageEnabled(TRUE);
  settings->put_AreDevToolsEnabled(FALSE);
  settings->put_AreDefaultContextMenusEnabled(FALSE);
  settings->put_AreHostObjectsAllowed(FALSE);
  settings->put_IsStatusBarEnabled(FALSE);
  // Reload, back, forward and the rest of the browser's own keys.
  ComRef<ICoreWebView2Settings3> keys;
  if (SUCCEEDED(settings->QueryInterface(kIidSettings3, reinterpret_cast<void**>(keys.put())))) {
    keys->put_AreBrowserAcceleratorKeysEnabled(FALSE);
  }
}

// Until the page paints, the view shows the page's own background instead of white.
// Runtimes too old to have the setting keep their white.
void paint_background(const AppContext& context, ICoreWebView2Controller* controller) {
  const auto colour = hex_colour(context.window.background);
  ComRef<ICoreWebView2Controller2> controller2;
  // A background that is not a valid colour leaves the default too. The first test also keeps a
  // second interface from being requested for nothing.
  if (!colour || FAILED(controller->QueryInterface(kIidController2, reinterpret_cast<void**>(controller2.put())))) {
    return;
  }
  controller2->put_DefaultBackgroundColor(Color{255, colour->red, colour->green, colour->blue});
}

HRESULT view_ready(WebViewHost& host, HRESULT result, ICoreWebView2Controller* controller) {
  if (FAILED(result) || controller == nullptr) {
    // A success code with a null controller is still a failure; it is reported as E_POINTER, since
    // the result itself would read as success.
    fail(host, "the web view cannot be created: " + hresult_text(FAILED(result) ? result : E_POINTER));
    return S_OK;
  }
  // The runtime only lends the pointer for the length of this callback, so the host needs its own
  // reference.
  host.controller = ComRef<ICoreWebView2Controller>::share(controller);
  if (FAILED(controller->get_CoreWebView2(host.view.put())) || !host.view) {
    fail(host, "the web view cannot be created: it has no page view");
    return S_OK;
  }
  ICoreWebView2* view = host.view.get();
  configure(view);
  paint_background(*host.context, controller);
  // Each registration overwrites the same token. That is enough because handlers are not removed
  // one by one; they go with the view.
  EventToken token{};
  auto on_request = make_handler<ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                                 ICoreWebView2WebResourceRequestedEventArgs*>(
      kIidWebResourceRequestedHandler,
      [&host](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) { return serve_page(host, args); });
  view->add_WebResourceRequested(on_request.get(), &token);
  // The request event fires only for addresses that match a filter, so without this line
  // serve_page would not be called. The pattern covers every path on the page's origin.
  view->AddWebResourceRequestedFilter(widen(std::string(kWebViewOrigin) + "/*").c_str(), kAllResources);
  auto on_message = make_handler<ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*,
                                 ICoreWebView2WebMessageReceivedEventArgs*>(
      kIidWebMessageReceivedHandler,
      [&host](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) { return answer_message(host, args); });
  view->add_WebMessageReceived(on_message.get(), &token);
  auto on_navigation = make_handler<ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                                    ICoreWebView2NavigationStartingEventArgs*>(
      kIidNavigationStartingHandler,
      [](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) { return guard_navigation(args); });
  view->add_NavigationStarting(on_navigation.get(), &token);
  view->add_FrameNavigationStarting(on_navigation.get(), &token);
  auto on_new_window = make_handler<ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*,
                                    ICoreWebView2NewWindowRequestedEventArgs*>(
      kIidNewWindowRequestedHandler, [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
        // Handled without a window of ours: nothing opens.
        args->put_Handled(TRUE);
        return S_OK;
      });
  view->add_NewWindowRequested(on_new_window.get(), &token);
  auto on_failure = make_handler<ICoreWebView2ProcessFailedEventHandler, ICoreWebView2*,
                                 ICoreWebView2ProcessFailedEventArgs*>(
      kIidProcessFailedHandler,
      [&host](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) { return recover(host, args); });
  view->add_ProcessFailed(on_failure.get(), &token);

  // The window may have been resized while the view was being created, and fit_web_view does
  // nothing until there is a controller, so the current size is read here.
  RECT client{};
  GetClientRect(host.window, &client);
  controller->put_Bounds(client);
  controller->put_IsVisible(TRUE);
  controller->MoveFocus(0);
  // The page is opened once the bridge script is in place for its first document.
  auto on_script = make_handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, HRESULT, LPCWSTR>(
      kIidAddScriptCompletedHandler, [&host](HRESULT added, LPCWSTR) {
        if (FAILED(added)) {
          fail(host, "the web view refused the bridge script: " + hresult_text(added));
        } else {
          host.view->Navigate(widen(kWebViewEntryUri).c_str());
        }
        return S_OK;
      });
  const std::string script = numbered_bridge_script(kWebViewOrigin, host.context->bridgeToken);
  // Refusal can show up in two ways: at once in this result, or later in the handler above. Both
  // end in fail, and in neither case is the page opened.
  const HRESULT added = view->AddScriptToExecuteOnDocumentCreated(widen(script).c_str(), on_script.get());
  if (FAILED(added)) fail(host, "the web view refused the bridge script: " + hresult_text(added));
  return S_OK;
}

HRESULT environment_ready(WebViewHost& host, HRESULT result, ICoreWebView2Environment* environment) {
  if (FAILED(result) || environment == nullptr) {
    fail(host, "the web view environment cannot be created: " + hresult_text(FAILED(result) ? result : E_POINTER));
    return S_OK;
  }
  host.environment = ComRef<ICoreWebView2Environment>::share(environment);
  auto done = make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT, ICoreWebView2Controller*>(
      kIidControllerCompletedHandler,
      [&host](HRESULT made, ICoreWebView2Controller* controller) { return view_ready(host, made, controller); });
  // A result that fails here means the request was not accepted; a failure during the creation
  // itself reaches view_ready instead.
  const HRESULT started = environment->CreateCoreWebView2Controller(host.window, done.get());
  if (FAILED(started)) fail(host, "the web view cannot be created: " + hresult_text(started));
  return S_OK;
}

}  // namespace

// Tries the runtimes in the order they are found and takes the first that loads and has the entry
// point. One broken installation therefore does not stop a later one from being used.
Result<CreateEnvironmentEntry> load_webview_runtime() {
  for (const auto& path : find_webview_runtimes(Registry{})) {
    // The runtime's own folder first for the libraries it needs.
    HMODULE client = LoadLibraryExW(widen(path).c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR |
                                                                      LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (client == nullptr) continue;
    const auto create = reinterpret_cast<CreateEnvironmentEntry>(
        reinterpret_cast<void*>(GetProcAddress(client, kCreateEnvironmentEntryName)));
    // The library stays loaded on purpose: the returned pointer leads into it. Only a candidate
    // without the entry point is unloaded.
    if (create != nullptr) return create;
    FreeLibrary(client);
  }
  return Failure{"the Microsoft Edge WebView2 Runtime is not installed"};
}

// Done means only that creation has begun; the controller and the view arrive later, through the
// message loop. The host's window must exist already, since environment_ready uses it as the
// parent. It also serves restart, after the old objects have been dropped.
Result<Done> start_web_view(WebViewHost& host) {
  const auto loaded = load_webview_runtime();
  if (const auto* failure = std::get_if<Failure>(&loaded)) return *failure;
  const CreateEnvironmentEntry create = std::get<CreateEnvironmentEntry>(loaded);
  auto done = make_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
                           ICoreWebView2Environment*>(
      kIidEnvironmentCompletedHandler,
      [&host](HRESULT made, ICoreWebView2Environment* environment) { return environment_ready(host, made, environment); });
  const HRESULT started = create(true, 0, user_data_folder().c_str(), nullptr, done.get());
  if (FAILED(started)) return Failure{"the web view environment cannot be created: " + hresult_text(started)};
  return Done{};
}

// Before the controller exists there is nothing to resize, and view_ready picks up the current
// size itself.
void fit_web_view(WebViewHost& host, const RECT& client) {
  if (host.controller) host.controller->put_Bounds(client);
}

// Call it on the UI thread. If the view is gone, as during a rebuild, the answer is dropped.
void post_answer(WebViewHost& host, const std::string& answer) {
  if (host.view) host.view->PostWebMessageAsString(widen(answer).c_str());
}

void close_web_view(WebViewHost& host) {
  // Removed first, so a restart timer that is still due finds no host and does nothing.
  if (host.window != nullptr) RemovePropW(host.window, kHostProperty);
  // Close shuts the web view down while the controller is still held; the references are released
  // after that.
  if (host.controller) host.controller->Close();
  host.view.reset();
  host.controller.reset();
  host.environment.reset();
}

}  // namespace orvane
