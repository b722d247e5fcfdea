// A stand-in for the WebView2 runtime's client library, built only for tests under Wine,
// where the real runtime cannot run. Registered where Windows keeps the runtime, it is what
// the shell loads: it implements the interfaces the shell calls, records what the shell asks
// of it, and lets a test play the page's part (request files, post messages, navigate).
#include <windows.h>
#include <objidl.h>

#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/win32/webview2.h"

using namespace orvane::webview2;

namespace {

#define NOT_USED(name, ...) \
  HRESULT STDMETHODCALLTYPE name(__VA_ARGS__) override { return E_NOTIMPL; }

// Supplies IUnknown for the COM classes below. An object starts with one reference, which belongs
// to whoever called new, and it deletes itself when Release brings the count to zero, so it must
// live on the heap.
template <class Interface>
class Object : public Interface {
 public:
  explicit Object(const IID& iid) : iid_(iid) {}
  virtual ~Object() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    // Accepts IUnknown, the class's own id and whatever also() adds. The same pointer serves for
    // each of them, so an id may be accepted only if Interface is or derives from that interface.
    // A success hands the caller a new reference; a refusal clears the out pointer.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, iid_) || also(riid)) {
      *out = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Overridden where Interface is a later version than the main id says: Settings passes
  // kIidSettings to the constructor and accepts kIidSettings3 here.
  virtual bool also(REFIID) const { return false; }

 private:
  // A reference, not a copy: the id passed to the constructor must outlive the object, so pass a
  // constant and not a temporary.
  const IID& iid_;
  ULONG refs_ = 1;
};

// Gives text the receiver must release with CoTaskMemFree, as COM expects of strings handed out.
// The extra character is the terminator: "abc" takes 4 characters, which is 8 bytes with Windows'
// two-byte wchar_t.
LPWSTR copy(const std::wstring& text) {
  auto* out = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
  std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  return out;
}

// Joins the two sides: the COM objects the shell holds write here, and the stand_in_ functions a
// test calls read from here and reach the shell's handlers through it. Because the records live
// here, they outlast the object that made them.
struct State {
  std::wstring failAt;
  // Everything is kept as text: flags as "1" or "0", counters in decimal. A repeated write
  // replaces the earlier value, except under "scripts", where each script is appended.
  std::map<std::wstring, std::wstring> values;
  std::deque<std::wstring> posted;
  std::vector<std::wstring> filters;
  // Each pointer in this and the other handler lists carries a reference taken by keep, so whoever
  // empties a list must release its entries first.
  std::vector<ICoreWebView2WebResourceRequestedEventHandler*> requestHandlers;
  std::vector<ICoreWebView2WebMessageReceivedEventHandler*> messageHandlers;
  std::vector<ICoreWebView2NavigationStartingEventHandler*> navigationHandlers;
  std::vector<ICoreWebView2NavigationStartingEventHandler*> frameNavigationHandlers;
  std::vector<ICoreWebView2NewWindowRequestedEventHandler*> newWindowHandlers;
  std::vector<ICoreWebView2ProcessFailedEventHandler*> failureHandlers;
  void (*shown)(void*) = nullptr;
  void* shownArg = nullptr;
  std::deque<std::function<void()>> later;
  // Borrowed, not counted. Controller sets it when built and clears it when destroyed, and
  // handlers receive it as the sender.
  ICoreWebView2* view = nullptr;
};

// Built on first use, so it is ready for whichever exported function is called first.
State& state() {
  static State s;
  return s;
}

void record(const std::wstring& key, const std::wstring& value) { state().values[key] = value; }
void record_flag(const wchar_t* key, BOOL value) { record(key, value ? L"1" : L"0"); }
// A key not seen before starts as an empty string, which counts as 0, so the first call stores "1"
// and the next "2". Use it only on keys that hold nothing or a number, since std::stoi throws on
// other text.
void count(const std::wstring& key) {
  std::wstring& value = state().values[key];
  value = std::to_wstring((value.empty() ? 0 : std::stoi(value)) + 1);
}

// Like the runtime, completions arrive later, through the caller's message loop.
void CALLBACK run_later(HWND, UINT, UINT_PTR timer, DWORD) {
  // A timer made by SetTimer repeats until it is killed. It goes before the work runs, so it
  // cannot fire again if that work pumps messages.
  KillTimer(nullptr, timer);
  if (state().later.empty()) return;
  // The entry leaves the queue before it runs, so the work may itself call later. One entry runs
  // for each timer, and it is the oldest one, whichever timer fired: two completions queued as A,
  // B run as A, B.
  auto work = std::move(state().later.front());
  state().later.pop_front();
  work();
}
void later(std::function<void()> work) {
  state().later.push_back(std::move(work));
  // With no window, Windows picks a fresh timer id, so every queued entry gets its own timer. The
  // timer belongs to the calling thread, and nothing runs until that thread pumps messages.
  SetTimer(nullptr, 0, 0, run_later);
}

template <class Handler>
void keep(std::vector<Handler*>& handlers, Handler* handler, EventToken* token) {
  // The shell drops its own reference once its setup function returns, so the list needs one to
  // keep the handler alive.
  handler->AddRef();
  handlers.push_back(handler);
  // The token is the list's new length: the first handler gets 1, the second 2. Numbers are unique
  // only within one list. A caller that does not want a token may pass null.
  if (token != nullptr) token->value = static_cast<std::int64_t>(handlers.size());
}

// Holds no settings of its own: each setter modelled here writes its flag to the shared state and
// succeeds. WebView makes a new one for every get_Settings, and they all record under the same
// keys.
class Settings final : public Object<ICoreWebView2Settings3> {
 public:
  Settings() : Object(kIidSettings) {}
  NOT_USED(get_IsScriptEnabled, BOOL*)
  HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL v) override { return record_flag(L"script", v), S_OK; }
  NOT_USED(get_IsWebMessageEnabled, BOOL*)
  HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL v) override { return record_flag(L"webMessages", v), S_OK; }
  NOT_USED(get_AreDefaultScriptDialogsEnabled, BOOL*)
  HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL v) override { return record_flag(L"dialogs", v), S_OK; }
  NOT_USED(get_IsStatusBarEnabled, BOOL*)
  HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL v) override { return record_flag(L"statusBar", v), S_OK; }
  NOT_USED(get_AreDevToolsEnabled, BOOL*)
  HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL v) override { return record_flag(L"devTools", v), S_OK; }
  NOT_USED(get_AreDefaultContextMenusEnabled, BOOL*)
  HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL v) override { return record_flag(L"contextMenus", v), S_OK; }
  NOT_USED(get_AreHostObjectsAllowed, BOOL*)
  HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL v) override { return record_flag(L"hostObjects", v), S_OK; }
  NOT_USED(get_IsZoomControlEnabled, BOOL*)
  HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL v) override { return record_flag(L"zoom", v), S_OK; }
  NOT_USED(get_IsBuiltInErrorPageEnabled, BOOL*)
  HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL v) override { return record_flag(L"errorPage", v), S_OK; }
  NOT_USED(get_UserAgent, LPWSTR*)
  NOT_USED(put_UserAgent, LPCWSTR)
  NOT_USED(get_AreBrowserAcceleratorKeysEnabled, BOOL*)
  HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL v) override {
    return record_flag(L"acceleratorKeys", v), S_OK;
  }

 protected:
  // Lets the shell move from the base settings to the version with the accelerator key setting.
  // Versions in between are refused.
  bool also(REFIID riid) const override { return IsEqualIID(riid, kIidSettings3); }
};

class Response final : public Object<ICoreWebView2WebResourceResponse> {
 public:
  // Takes its own reference to the body stream, because the shell releases its one as soon as it
  // has answered, while the test reads the body later. A null body is accepted and stays null.
  Response(IStream* body, int code, std::wstring text)
      : Object(kIidWebResourceResponse), content(body), status(code), headers(std::move(text)) {
    if (content != nullptr) content->AddRef();
  }
  ~Response() override {
    if (content != nullptr) content->Release();
  }
  IStream* content;
  int status;
  std::wstring headers;
};

class Request final : public Object<ICoreWebView2WebResourceRequest> {
 public:
  explicit Request(std::wstring uri) : Object(kIidWebResourceRequest), uri_(std::move(uri)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return *uri = copy(uri_), S_OK; }

 private:
  std::wstring uri_;
};

class RequestArgs final : public Object<ICoreWebView2WebResourceRequestedEventArgs> {
 public:
  // The new request's first reference belongs to these arguments and is given back in the
  // destructor. A handler that asked for the request holds another, so it may keep it longer.
  explicit RequestArgs(std::wstring uri) : Object(kIidWebResourceRequestedEventArgs), request_(new Request(std::move(uri))) {}
  ~RequestArgs() override {
    request_->Release();
    if (response != nullptr) response->Release();
  }
  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) override {
    request_->AddRef();
    return *request = request_, S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse** out) override {
    // Before any handler has answered, this hands out null and still reports success, so the
    // caller must test the pointer.
    if (response != nullptr) response->AddRef();
    return *out = response, S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* given) override {
    // The new response is counted before the old one is released, so that setting the same one
    // twice is harmless. If these arguments hold its only reference, the count goes 1, 2, 1; the
    // other way round it would reach 0 and delete the response.
    if (given != nullptr) given->AddRef();
    if (response != nullptr) response->Release();
    // Valid only for a response made by Environment::CreateWebResourceResponse. An implementation
    // from elsewhere has a different layout, and stand_in_request reads the fields directly.
    response = static_cast<Response*>(given);
    return S_OK;
  }
  Response* response = nullptr;

 private:
  Request* request_;
};

// Models string messages only, so TryGetWebMessageAsString succeeds for whatever text the test
// posts.
class MessageArgs final : public Object<ICoreWebView2WebMessageReceivedEventArgs> {
 public:
  MessageArgs(std::wstring source, std::wstring text)
      : Object(kIidWebMessageReceivedEventArgs), source_(std::move(source)), text_(std::move(text)) {}
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* out) override { return *out = copy(source_), S_OK; }
  NOT_USED(get_WebMessageAsJson, LPWSTR*)
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* out) override { return *out = copy(text_), S_OK; }

 private:
  std::wstring source_, text_;
};

class NavigationArgs final : public Object<ICoreWebView2NavigationStartingEventArgs> {
 public:
  explicit NavigationArgs(std::wstring uri) : Object(kIidNavigationStartingEventArgs), uri_(std::move(uri)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { return *out = copy(uri_), S_OK; }
  NOT_USED(get_IsUserInitiated, BOOL*)
  NOT_USED(get_IsRedirected, BOOL*)
  NOT_USED(get_RequestHeaders, IUnknown**)
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* out) override { return *out = cancel, S_OK; }
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL value) override { return cancel = value, S_OK; }
  // Starts as FALSE, so a navigation nobody objects to goes ahead. Handlers share this one field,
  // so with several of them the last put_Cancel decides.
  BOOL cancel = FALSE;

 private:
  std::wstring uri_;
};

class NewWindowArgs final : public Object<ICoreWebView2NewWindowRequestedEventArgs> {
 public:
  explicit NewWindowArgs(std::wstring uri) : Object(kIidNewWindowRequestedEventArgs), uri_(std::move(uri)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { return *out = copy(uri_), S_OK; }
  // Remembers only whether a window was supplied. Passing null counts as supplying none.
  HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2* window) override { return opened = window != nullptr, S_OK; }
  NOT_USED(get_NewWindow, ICoreWebView2**)
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override { return handled = value, S_OK; }
  BOOL handled = FALSE;
  bool opened = false;

 private:
  std::wstring uri_;
};

class FailureArgs final : public Object<ICoreWebView2ProcessFailedEventArgs> {
 public:
  explicit FailureArgs(int kind) : Object(kIidProcessFailedEventArgs), kind_(kind) {}
  HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(int* kind) override { return *kind = kind_, S_OK; }

 private:
  int kind_;
};

class WebView final : public Object<ICoreWebView2> {
 public:
  WebView() : Object(kIidWebView) {}
  HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** out) override {
    // The new object's first reference passes straight to the caller, so there is no AddRef here.
    return *out = new Settings(), S_OK;
  }
  NOT_USED(get_Source, LPWSTR*)
  HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override {
    // Only the latest address is kept, while the counter grows with each call. That is how a test
    // can tell a reload of the same address from no reload at all.
    record(L"navigated", uri);
    count(L"navigations");
    // The callback is looked up when the work runs, so one registered after Navigate but before
    // the timer fires is still called. The navigation handlers are not asked here;
    // stand_in_navigate does that.
    later([] {
      if (state().shown != nullptr) state().shown(state().shownArg);
    });
    return S_OK;
  }
  NOT_USED(NavigateToString, LPCWSTR)
  HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* h, EventToken* t) override {
    return keep(state().navigationHandlers, h, t), S_OK;
  }
  NOT_USED(remove_NavigationStarting, EventToken)
  NOT_USED(add_ContentLoading, IUnknown*, EventToken*)
  NOT_USED(remove_ContentLoading, EventToken)
  NOT_USED(add_SourceChanged, IUnknown*, EventToken*)
  NOT_USED(remove_SourceChanged, EventToken)
  NOT_USED(add_HistoryChanged, IUnknown*, EventToken*)
  NOT_USED(remove_HistoryChanged, EventToken)
  NOT_USED(add_NavigationCompleted, IUnknown*, EventToken*)
  NOT_USED(remove_NavigationCompleted, EventToken)
  HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler* h,
                                                        EventToken* t) override {
    return keep(state().frameNavigationHandlers, h, t), S_OK;
  }
  NOT_USED(remove_FrameNavigationStarting, EventToken)
  NOT_USED(add_FrameNavigationCompleted, IUnknown*, EventToken*)
  NOT_USED(remove_FrameNavigationCompleted, EventToken)
  NOT_USED(add_ScriptDialogOpening, IUnknown*, EventToken*)
  NOT_USED(remove_ScriptDialogOpening, EventToken)
  NOT_USED(add_PermissionRequested, IUnknown*, EventToken*)
  NOT_USED(remove_PermissionRequested, EventToken)
  HRESULT STDMETHODCALLTYPE add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* h, EventToken* t) override {
    return keep(state().failureHandlers, h, t), S_OK;
  }
  NOT_USED(remove_ProcessFailed, EventToken)
  HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* done) override {
    // Scripts are joined in the order they were added, each followed by a line break, so a test
    // can search them all under one key.
    state().values[L"scripts"] += std::wstring(script) + L"\n";
    if (done != nullptr) {
      // The lambda holds a bare pointer, so it needs a reference of its own until the completion
      // has run. The matching Release follows Invoke.
      done->AddRef();
      later([done] {
        done->Invoke(S_OK, L"script-1");
        done->Release();
      });
    }
    return S_OK;
  }
  NOT_USED(RemoveScriptToExecuteOnDocumentCreated, LPCWSTR)
  NOT_USED(ExecuteScript, LPCWSTR, IUnknown*)
  NOT_USED(CapturePreview, int, IStream*, IUnknown*)
  NOT_USED(Reload)
  NOT_USED(PostWebMessageAsJson, LPCWSTR)
  HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR text) override {
    // Messages wait here in order until stand_in_take_posted fetches them one by one.
    return state().posted.emplace_back(text), S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* h, EventToken* t) override {
    return keep(state().messageHandlers, h, t), S_OK;
  }
  NOT_USED(remove_WebMessageReceived, EventToken)
  NOT_USED(CallDevToolsProtocolMethod, LPCWSTR, LPCWSTR, IUnknown*)
  NOT_USED(get_BrowserProcessId, UINT32*)
  NOT_USED(get_CanGoBack, BOOL*)
  NOT_USED(get_CanGoForward, BOOL*)
  NOT_USED(GoBack)
  NOT_USED(GoForward)
  NOT_USED(GetDevToolsProtocolEventReceiver, LPCWSTR, IUnknown**)
  NOT_USED(Stop)
  HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* h, EventToken* t) override {
    return keep(state().newWindowHandlers, h, t), S_OK;
  }
  NOT_USED(remove_NewWindowRequested, EventToken)
  NOT_USED(add_DocumentTitleChanged, IUnknown*, EventToken*)
  NOT_USED(remove_DocumentTitleChanged, EventToken)
  NOT_USED(get_DocumentTitle, LPWSTR*)
  NOT_USED(AddHostObjectToScript, LPCWSTR, void*)
  NOT_USED(RemoveHostObjectFromScript, LPCWSTR)
  NOT_USED(OpenDevToolsWindow)
  NOT_USED(add_ContainsFullScreenElementChanged, IUnknown*, EventToken*)
  NOT_USED(remove_ContainsFullScreenElementChanged, EventToken)
  NOT_USED(get_ContainsFullScreenElement, BOOL*)
  HRESULT STDMETHODCALLTYPE add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* h,
                                                     EventToken* t) override {
    return keep(state().requestHandlers, h, t), S_OK;
  }
  NOT_USED(remove_WebResourceRequested, EventToken)
  HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri, int context) override {
    // A refused filter is not stored, so requests it would have caught get 0 from
    // stand_in_request.
    if (context != kAllResources) return E_INVALIDARG;
    return state().filters.emplace_back(uri), S_OK;
  }
};

class Controller final : public Object<ICoreWebView2Controller2> {
 public:
  // Publishes the view for the stand_in_ functions. A previous controller must be gone by now,
  // because its destructor would otherwise clear the pointer set here. The shell keeps this order
  // by dropping its references before it starts again.
  Controller() : Object(kIidController), view_(new WebView()) { state().view = view_; }
  ~Controller() override {
    // Cleared before the release, so the shared pointer does not outlive this controller. The view
    // itself lives on while the shell still holds a reference to it.
    state().view = nullptr;
    view_->Release();
  }
  NOT_USED(get_IsVisible, BOOL*)
  HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL v) override { return record_flag(L"visible", v), S_OK; }
  NOT_USED(get_Bounds, RECT*)
  HRESULT STDMETHODCALLTYPE put_Bounds(RECT r) override {
    // Only the size is recorded, not the position: a rectangle from 10,20 to 810,620 gives
    // "800x600".
    return record(L"bounds", std::to_wstring(r.right - r.left) + L"x" + std::to_wstring(r.bottom - r.top)), S_OK;
  }
  NOT_USED(get_ZoomFactor, double*)
  NOT_USED(put_ZoomFactor, double)
  NOT_USED(add_ZoomFactorChanged, IUnknown*, EventToken*)
  NOT_USED(remove_ZoomFactorChanged, EventToken)
  NOT_USED(SetBoundsAndZoomFactor, RECT, double)
  HRESULT STDMETHODCALLTYPE MoveFocus(int) override { return record(L"focused", L"1"), S_OK; }
  NOT_USED(add_MoveFocusRequested, IUnknown*, EventToken*)
  NOT_USED(remove_MoveFocusRequested, EventToken)
  NOT_USED(add_GotFocus, IUnknown*, EventToken*)
  NOT_USED(remove_GotFocus, EventToken)
  NOT_USED(add_LostFocus, IUnknown*, EventToken*)
  NOT_USED(remove_LostFocus, EventToken)
  NOT_USED(add_AcceleratorKeyPressed, IUnknown*, EventToken*)
  NOT_USED(remove_AcceleratorKeyPressed, EventToken)
  NOT_USED(get_ParentWindow, HWND*)
  NOT_USED(put_ParentWindow, HWND)
  NOT_USED(NotifyParentWindowPositionChanged)
  HRESULT STDMETHODCALLTYPE Close() override { return record(L"closed", L"1"), S_OK; }
  HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** out) override {
    view_->AddRef();
    return *out = view_, S_OK;
  }
  NOT_USED(get_DefaultBackgroundColor, Color*)
  HRESULT STDMETHODCALLTYPE put_DefaultBackgroundColor(Color c) override {
    // Written in the order alpha, red, green, blue, so an opaque black reads "255,0,0,0".
    return record(L"background", std::to_wstring(c.A) + L"," + std::to_wstring(c.R) + L"," + std::to_wstring(c.G) +
                                     L"," + std::to_wstring(c.B)),
           S_OK;
  }

 protected:
  bool also(REFIID riid) const override { return IsEqualIID(riid, kIidController2); }

 private:
  WebView* view_;
};

class Environment final : public Object<ICoreWebView2Environment> {
 public:
  Environment() : Object(kIidEnvironment) {}
  HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
      HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* done) override {
    // The window handle is stored as a decimal number, which a test can compare with the handle of
    // its own window.
    record(L"parent", std::to_wstring(reinterpret_cast<std::uintptr_t>(parent)));
    done->AddRef();
    later([done] {
      // The failure is chosen when the completion runs, not when the call is made. The call itself
      // has already returned S_OK, so the shell learns of it only through its handler.
      if (state().failAt == L"controller") {
        done->Invoke(E_ACCESSDENIED, nullptr);
      } else {
        auto* controller = new Controller();
        done->Invoke(S_OK, controller);
        // Gives up the creator's reference. A handler that wants the controller must have taken
        // its own by now, otherwise the controller is destroyed here.
        controller->Release();
      }
      done->Release();
    });
    return S_OK;
  }
  // The reason phrase is ignored, and null headers are stored as an empty string. The caller owns
  // the response's first reference.
  HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR, LPCWSTR headers,
                                                      ICoreWebView2WebResourceResponse** out) override {
    return *out = new Response(content, status, headers != nullptr ? headers : L""), S_OK;
  }
};

// Decides whether some filter covers the address; with no filters the answer is no.
bool filtered(const std::wstring& uri) {
  for (const auto& filter : state().filters) {
    const bool wild = !filter.empty() && filter.back() == L'*';
    const std::wstring head = wild ? filter.substr(0, filter.size() - 1) : filter;
    if (wild ? uri.starts_with(head) : uri == head) return true;
  }
  return false;
}

}  // namespace

extern "C" {

// The entry point the shell calls to begin. Of the arguments it uses only the data folder and the
// completion handler, and it succeeds at once, with the environment or the chosen failure arriving
// later through the handler.
__declspec(dllexport) HRESULT STDMETHODCALLTYPE CreateWebViewEnvironmentWithOptionsInternal(
    bool, int, LPCWSTR userDataFolder, IUnknown*, ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) {
  record(L"userDataFolder", userDataFolder != nullptr ? userDataFolder : L"");
  // A count of 2 shows that the shell built everything anew, as it does after the browser process
  // is gone; reloading the page leaves the count alone.
  count(L"environments");
  done->AddRef();
  later([done] {
    if (state().failAt == L"environment") {
      done->Invoke(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), nullptr);
    } else {
      auto* environment = new Environment();
      done->Invoke(S_OK, environment);
      environment->Release();
    }
    done->Release();
  });
  return S_OK;
}

// Starts afresh; `failAt` names the step that fails ("environment", "controller") or is empty.
__declspec(dllexport) void stand_in_reset(LPCWSTR failAt) {
  State& s = state();
  // Gives back the references keep took. This has to come before the lists are cleared, since
  // clearing a list of plain pointers releases nothing.
  for (auto* h : s.requestHandlers) h->Release();
  for (auto* h : s.messageHandlers) h->Release();
  for (auto* h : s.navigationHandlers) h->Release();
  for (auto* h : s.frameNavigationHandlers) h->Release();
  for (auto* h : s.newWindowHandlers) h->Release();
  for (auto* h : s.failureHandlers) h->Release();
  s.failureHandlers.clear();
  s.requestHandlers.clear();
  s.messageHandlers.clear();
  s.navigationHandlers.clear();
  s.frameNavigationHandlers.clear();
  s.newWindowHandlers.clear();
  s.values.clear();
  s.posted.clear();
  s.filters.clear();
  // Must not be null, since a null pointer cannot be assigned to a std::wstring; pass an empty
  // string for no failure.
  s.failAt = failAt;
  s.shown = nullptr;
}

// Called on the UI thread each time the shell has opened its page.
__declspec(dllexport) void stand_in_when_shown(void (*shown)(void*), void* arg) {
  state().shown = shown;
  state().shownArg = arg;
}

// What the shell set: "navigated", "scripts", "userDataFolder", "bounds", "devTools", ...
__declspec(dllexport) LPWSTR stand_in_value(LPCWSTR key) {
  // Looks the key up without creating it. Null means it was never recorded, which differs from a
  // recorded empty string. The caller frees the text with CoTaskMemFree.
  const auto it = state().values.find(key);
  return it == state().values.end() ? nullptr : copy(it->second);
}

// A request for `uri` as the view makes it: 0 when no filter of the shell catches it or it
// gave no answer, else the status, with the headers and the body (CoTaskMemAlloc).
__declspec(dllexport) int stand_in_request(LPCWSTR uri, LPWSTR* headers, BYTE** body, ULONG* size) {
  // An address outside the filters never reaches the handlers, so a missing filter shows up here
  // as 0.
  if (!filtered(uri)) return 0;
  auto* args = new RequestArgs(uri);
  for (auto* h : state().requestHandlers) h->Invoke(state().view, args);
  int status = 0;
  // The headers, body and size are written only when there is an answer, so on a result of 0 the
  // caller must not read them.
  if (Response* response = args->response) {
    status = response->status;
    *headers = copy(response->headers);
    // Stat is used only for the length. STATFLAG_NONAME keeps it from allocating a name that would
    // have to be freed. The buffer gets one byte more than the length, so an empty body still has
    // a real allocation.
    STATSTG stat{};
    response->content->Stat(&stat, STATFLAG_NONAME);
    *size = static_cast<ULONG>(stat.cbSize.QuadPart);
    *body = static_cast<BYTE*>(CoTaskMemAlloc(*size + 1));
    // Read starts at the stream's current position, which may be anywhere, so go back to the
    // beginning first.
    LARGE_INTEGER start{};
    response->content->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    // The size reported in the end is the number of bytes really read, not the length announced by
    // Stat.
    response->content->Read(*body, *size, &read);
    *size = read;
  }
  args->Release();
  return status;
}

// A navigation of the top document (or of a frame); answers whether the shell cancelled it.
__declspec(dllexport) int stand_in_navigate(LPCWSTR uri, int inFrame) {
  auto* args = new NavigationArgs(uri);
  for (auto* h : inFrame ? state().frameNavigationHandlers : state().navigationHandlers) h->Invoke(state().view, args);
  // Taken before the release, which may destroy the arguments. With no handler registered the
  // answer is 0, not cancelled.
  const int cancelled = args->cancel ? 1 : 0;
  args->Release();
  return cancelled;
}

// window.open(uri); answers whether a window would have opened.
__declspec(dllexport) int stand_in_open_window(LPCWSTR uri) {
  auto* args = new NewWindowArgs(uri);
  for (auto* h : state().newWindowHandlers) h->Invoke(state().view, args);
  // A window opens if a handler supplied one or if no handler marked the request as handled. With
  // no handlers at all the answer is therefore 1.
  const int opened = args->opened || !args->handled ? 1 : 0;
  args->Release();
  return opened;
}

// chrome.webview.postMessage(text) from a document at `source`. As in WebView2, a sub-frame's
// messages reach only handlers of that frame, and the shell registers none.
__declspec(dllexport) void stand_in_post(LPCWSTR source, LPCWSTR text, int fromSubFrame) {
  if (fromSubFrame) return;
  auto* args = new MessageArgs(source, text);
  for (auto* h : state().messageHandlers) h->Invoke(state().view, args);
  args->Release();
}

// The view's process of `kind` (COREWEBVIEW2_PROCESS_FAILED_KIND) died or hung. When the whole
// browser process is gone, so are the handlers the shell had on that view.
__declspec(dllexport) void stand_in_fail_process(int kind) {
  // Works on a copy, so the loop stays valid if a handler changes the registered list while it is
  // being told.
  auto handlers = state().failureHandlers;
  auto* args = new FailureArgs(kind);
  for (auto* h : handlers) h->Invoke(state().view, args);
  args->Release();
  // For other kinds the handlers stay registered, because the shell goes on using the same view
  // and does not add them again.
  if (kind == kBrowserProcessExited) {
    for (auto* h : handlers) h->Release();
    state().failureHandlers.clear();
  }
}

// The oldest message the shell posted to the page, or null.
__declspec(dllexport) LPWSTR stand_in_take_posted() {
  if (state().posted.empty()) return nullptr;
  // Copied before pop_front destroys the string. The caller frees the copy with CoTaskMemFree.
  LPWSTR text = copy(state().posted.front());
  state().posted.pop_front();
  return text;
}

}  // extern "C"
