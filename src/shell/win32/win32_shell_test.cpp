// The Windows shell run for real under Wine, against the stand-in web-view runtime registered
// where Windows keeps the installed runtime.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <string>

#include "platform/child_process.h"
#include "platform/win32/wide_text.h"
#include "shell/app_shell.h"
#include "shell/embedded_files.h"
#include "shell/page_assets.h"
#include "shell/page_policy.h"
#include "shell/webview_runtime.h"
#include "shell/win32/main_window.h"

namespace orvane {
namespace {

// The stand-in's controls (its own exports).
struct StandIn {
  // The pointers below stay null until load_stand_in binds them, so nothing may be called before
  // SetUp has checked the load.
  HMODULE module = nullptr;
  // Takes the name of the creation step that should fail in the next run, such as L"environment".
  void (*reset)(LPCWSTR) = nullptr;
  void (*when_shown)(void (*)(void*), void*) = nullptr;
  // Looks up a recorded fact by name. The string belongs to the caller, and take() frees it.
  LPWSTR (*value)(LPCWSTR) = nullptr;
  // Asks for a URI as the page would and returns the HTTP status, or 0 when the shell leaves the
  // request alone. Headers and body are the caller's to free.
  int (*request)(LPCWSTR, LPWSTR*, BYTE**, ULONG*) = nullptr;
  // The second argument is 1 for a navigation inside a frame; the result is 1 when the shell
  // cancelled it.
  int (*navigate)(LPCWSTR, int) = nullptr;
  int (*open_window)(LPCWSTR) = nullptr;
  void (*post)(LPCWSTR, LPCWSTR, int) = nullptr;
  // Hands out one posted answer per call and null when none is left, so callers loop until null.
  LPWSTR (*take_posted)() = nullptr;
  // Takes a process-failed kind: 0 for the browser process, 1 for a page process that exited, 2
  // for one that no longer responds.
  void (*fail_process)(int) = nullptr;
};

// F is deduced from the member being filled, which spares each call a cast. The detour through
// void* keeps compilers from warning about a cast between unlike function types. An export that is
// not found leaves f null.
template <class F>
void bind(HMODULE module, F& f, const char* name) {
  f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::string take(LPWSTR text) {
  if (text == nullptr) return "<none>";
  std::string utf8 = narrow(text);
  CoTaskMemFree(text);
  return utf8;
}

// The stand-in's install folder as Windows sees it (Wine maps the host's / to Z:).
std::string stand_in_location() {
  // Under Wine a host path such as /opt/runtime becomes Z:\opt\runtime once the slashes are
  // turned.
  std::string path = std::string("Z:") + ORVANE_STAND_IN_RUNTIME;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

// Registers the stand-in per user (or per machine) for the life of the object.
class Registration {
 public:
  // Has to exist before run_window is called, since create_shell already looks for the runtime.
  // The hive decides which of the two key paths is used; widening them character by character is
  // enough for ASCII.
  explicit Registration(HKEY root) : root_(root) {
    const std::wstring path = root == HKEY_CURRENT_USER ? std::wstring(kWebViewClientsPerUser.begin(), kWebViewClientsPerUser.end())
                                                        : std::wstring(kWebViewClientsPerMachine.begin(), kWebViewClientsPerMachine.end());
    path_ = path;
    HKEY key = nullptr;
    // EXPECT and not ASSERT, because gtest's fatal checks return from the function, which a
    // constructor does not allow.
    EXPECT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    const std::wstring version = L"1.0.0.1";
    const std::wstring location = widen(stand_in_location());
    RegSetValueExW(key, L"pv", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                   static_cast<DWORD>((version.size() + 1) * sizeof(wchar_t)));
    RegSetValueExW(key, L"location", 0, REG_SZ, reinterpret_cast<const BYTE*>(location.c_str()),
                   static_cast<DWORD>((location.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  // Leaves no runtime registered for the next test; the one that runs Orvane without a runtime
  // depends on that. The second call removes the key itself should the first have just emptied it.
  ~Registration() { RegDeleteTreeW(root_, path_.c_str()); RegDeleteKeyW(root_, path_.c_str()); }
  // A copy would remove the key when it dies, while the original still counts on it.
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

 private:
  HKEY root_;
  std::wstring path_;
};

// Builds the path from the location and version that Registration writes, so the shell later loads
// the same module. Windows keeps one instance per process, which is why the controls bound here
// see what the shell does.
StandIn load_stand_in() {
  StandIn s;
  s.module = LoadLibraryW(widen(webview_client_path(stand_in_location(), "1.0.0.1")).c_str());
  // The function returns a value, so ASSERT cannot be used; the empty StandIn goes back and SetUp
  // fails on its null reset.
  EXPECT_NE(s.module, nullptr);
  if (s.module == nullptr) return s;
  bind(s.module, s.reset, "stand_in_reset");
  bind(s.module, s.when_shown, "stand_in_when_shown");
  bind(s.module, s.value, "stand_in_value");
  bind(s.module, s.request, "stand_in_request");
  bind(s.module, s.navigate, "stand_in_navigate");
  bind(s.module, s.open_window, "stand_in_open_window");
  bind(s.module, s.post, "stand_in_post");
  bind(s.module, s.take_posted, "stand_in_take_posted");
  bind(s.module, s.fail_process, "stand_in_fail_process");
  return s;
}

// Shared by the test, the command handler and on_shown, which gets it as a raw pointer. It has to
// outlive run_window.
struct ShellRun {
  std::function<void()> shown;  // on the UI thread each time the page is opened
  // Raised after shown has returned, so during the first opening the callback still reads 0 and
  // during the second 1.
  int openings = 0;
  int closeAfter = 1;           // the window is closed after this many openings
  // Counts get_metrics calls; other names leave it alone.
  int commands = 0;
  std::string lastArgs;
  // When set, analyze_system would wait, and its call holds on until this is ready.
  std::shared_future<void> slowAnalysis;
};

void on_shown(void* arg) {
  auto* run = static_cast<ShellRun*>(arg);
  if (run->shown) run->shown();
  // With closeAfter at 2, the first opening gives 1 < 2 and the window stays; the second gives 2
  // and falls through to the close.
  if (++run->openings < run->closeAfter) return;
  if (HWND window = FindWindowW(kMainWindowClass, nullptr)) PostMessageW(window, WM_CLOSE, 0, 0);
}

// A shell that never opens its page again would keep the test waiting; this ends it.
void CALLBACK give_up(HWND, UINT, UINT_PTR, DWORD) {
  // The close makes run_shell return as usual, without an error of its own, so a test notices the
  // timeout through its counts or answers.
  if (HWND window = FindWindowW(kMainWindowClass, nullptr)) PostMessageW(window, WM_CLOSE, 0, 0);
}

Result<Done> run_window(const StandIn& s, ShellRun& run, const AppContext& context, LPCWSTR fail_at = L"") {
  s.reset(fail_at);
  s.when_shown(on_shown, &run);
  auto builder = create_shell(0, nullptr);
  if (failed(builder)) return std::get<Failure>(builder);
  ShellBuilder shell = std::get<ShellBuilder>(std::move(builder));
  shell.handler = [&run](std::string_view name, std::string_view args) -> std::optional<CommandReply> {
    if (name == "analyze_system" && run.slowAnalysis.valid()) {
      // Bounded, so that a shell that wrongly waits for this call fails the test instead of hanging it.
      run.slowAnalysis.wait_for(std::chrono::seconds(20));
      return CommandReply{true, R"({"score":90})"};
    }
    // An empty optional marks an unknown command, which the page sees as "command nope not found".
    // Without slowAnalysis, analyze_system ends here too.
    if (name != "get_metrics") return std::nullopt;
    ++run.commands;
    run.lastArgs = std::string(args);
    return CommandReply{true, R"({"cpu":12.5})"};
  };
  // Set just for runs with a slow analysis; in the others no filter is installed by the test.
  if (run.slowAnalysis.valid()) shell.waits = [](std::string_view name) { return name == "analyze_system"; };
  // A timer without a window is delivered by the thread's own message loop, so give_up runs on the
  // UI thread while run_shell pumps. Windows picks the id and returns it, and KillTimer needs that
  // value.
  const UINT_PTR watchdog = SetTimer(nullptr, 0, 60'000, give_up);
  auto ran = run_shell(std::move(shell), context);
  KillTimer(nullptr, watchdog);
  return ran;
}

class Win32Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    stand_in = load_stand_in();
    // Covers both a module that did not load and an export that was not found, and stops the test
    // before anything is called through a null pointer.
    ASSERT_NE(stand_in.reset, nullptr);
    // Made anew for each test. Its bridgeToken is what the tests put into their calls, so the run
    // must use this same context.
    context = build_app_context(page_assets(), window_icons());
  }
  void TearDown() override {
    if (stand_in.module != nullptr) FreeLibrary(stand_in.module);
  }
  StandIn stand_in;
  AppContext context;
};

// The window exists only while run_window is busy, so its title, sizes, icon and colours are
// copied out inside shown and compared after the run.
TEST_F(Win32Shell, OpensTheWindowOnOrvanesOwnOriginAndClosesWithIt) {
  Registration registered(HKEY_CURRENT_USER);
  ShellRun run;
  std::wstring title;
  RECT client{};
  MINMAXINFO limits{};
  bool icon = false;
  COLORREF background = 0;
  RECT moved{};
  RECT movedClient{};
  // Left, top, right, bottom: a window of 1000 x 700 at (10, 20), so the right edge is 1010 and
  // the bottom 720.
  const RECT suggested{10, 20, 10 + 1000, 20 + 700};
  run.shown = [&] {
    HWND window = FindWindowW(kMainWindowClass, nullptr);
    // A fatal check leaves just this lambda. on_shown goes on and closes the window, so the run
    // still ends.
    ASSERT_NE(window, nullptr);
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    title = text;
    GetClientRect(window, &client);
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    icon = SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0;
    LOGBRUSH brush{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)), sizeof brush, &brush);
    background = brush.lbColor;
    // Moved to a monitor of another scale: Windows suggests the rectangle, the view follows.
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    GetWindowRect(window, &moved);
    GetClientRect(window, &movedClient);
  };
  const auto ran = run_window(stand_in, run, context);
  ASSERT_FALSE(failed(ran)) << std::get<Failure>(ran).message;
  EXPECT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr) << "closing the window ends the shell";

  EXPECT_EQ(narrow(title), "Orvane");
  // 1280 x 800 logical pixels, as far as the screen allows (Wine's null display is 1024 x 768).
  const UINT dpi = GetDpiForSystem();
  // The outer size around an empty client area is the frame alone, so an outer size less this
  // gives the client size.
  const SIZE frame = outer_size(0, 0, dpi);
  const SIZE wanted = outer_size(1280, 800, dpi);
  // Windows caps the outer size, not the client area, so the minimum is taken first and the frame
  // subtracted after.
  EXPECT_EQ(client.right, std::min<LONG>(wanted.cx, GetSystemMetrics(SM_CXMAXTRACK)) - frame.cx);
  EXPECT_EQ(client.bottom, std::min<LONG>(wanted.cy, GetSystemMetrics(SM_CYMAXTRACK)) - frame.cy);
  // Shows that outer_size really adds a frame: at 144 dpi the client width alone is 1280 * 144 /
  // 96 = 1920, and the outer width has to be larger.
  EXPECT_GT(wanted.cx, MulDiv(1280, static_cast<int>(dpi), 96));
  const SIZE least = outer_size(900, 620, dpi);
  EXPECT_EQ(limits.ptMinTrackSize.x, least.cx);
  EXPECT_EQ(limits.ptMinTrackSize.y, least.cy);
  EXPECT_TRUE(icon) << "the icon group from the resources";
  // The page's dark background from the first frame: the window's, then the view's until the page paints.
  EXPECT_EQ(background, RGB(0x0b, 0x0f, 0x17));
  // Alpha first, then the same 0x0b, 0x0f, 0x17 as the window brush, in decimal.
  EXPECT_EQ(take(stand_in.value(L"background")), "255,11,15,23");

  EXPECT_EQ(take(stand_in.value(L"navigated")), kWebViewEntryUri);
  EXPECT_EQ(moved.left, suggested.left);
  EXPECT_EQ(moved.top, suggested.top);
  EXPECT_EQ(moved.right, suggested.right);
  EXPECT_EQ(moved.bottom, suggested.bottom);
  // Compared with the client area after the change of scale, so bounds left over from the first
  // layout would fail here.
  EXPECT_EQ(take(stand_in.value(L"bounds")),
            std::to_string(movedClient.right) + "x" + std::to_string(movedClient.bottom));
  EXPECT_EQ(take(stand_in.value(L"visible")), "1");
  EXPECT_EQ(take(stand_in.value(L"closed")), "1");
  // The folders before it depend on the user's profile, so just the ending is checked.
  EXPECT_TRUE(take(stand_in.value(L"userDataFolder")).ends_with("\\Orvane"));
  for (const auto& [setting, expected] : {std::pair{L"devTools", "0"}, std::pair{L"contextMenus", "0"},
                                          std::pair{L"acceleratorKeys", "0"}, std::pair{L"hostObjects", "0"},
                                          std::pair{L"webMessages", "1"}}) {
    EXPECT_EQ(take(stand_in.value(setting)), expected) << narrow(setting);
  }
  const std::string scripts = take(stand_in.value(L"scripts"));
  EXPECT_NE(scripts.find(context.bridgeToken), std::string::npos);
  // The start script carries the token and is run in foreign frames as well, so it must compare
  // the origin before it does anything.
  EXPECT_NE(scripts.find("window.location.origin !== \"https://app.orvane.invalid\""), std::string::npos);
}

TEST_F(Win32Shell, ServesEveryPageFileByteForByteWithTheFallbackAndThePolicy) {
  Registration registered(HKEY_LOCAL_MACHINE);  // the per-machine install is found too
  ShellRun run;
  run.shown = [&] {
    const auto fetch = [&](const std::string& uri, std::string& headers, std::string& body) {
      LPWSTR h = nullptr;
      BYTE* b = nullptr;
      ULONG size = 0;
      const int status = stand_in.request(widen(uri).c_str(), &h, &b, &size);
      headers = take(h);
      // With no body the pointer is null, and the length is forced to 0 so that nothing is read
      // through it.
      body.assign(reinterpret_cast<const char*>(b), b != nullptr ? size : 0);
      CoTaskMemFree(b);
      return status;
    };
    for (const auto& file : page_assets()) {
      std::string headers, body;
      EXPECT_EQ(fetch(std::string(kWebViewOrigin) + std::string(file.path), headers, body), 200) << file.path;
      // The assets are stored packed, so the served bytes are compared with the unpacked file.
      EXPECT_EQ(body, std::get<std::string>(unpack_file(file))) << file.path;
      EXPECT_NE(headers.find("Content-Type: " + std::string(file.contentType)), std::string::npos) << headers;
      EXPECT_NE(headers.find("Content-Security-Policy: " + std::string(kContentSecurityPolicy)), std::string::npos);
    }
    const std::string entry = std::get<std::string>(unpack_file(*page_entry(page_assets())));
    // Paths without an asset get the entry page with status 200, so that an address the page
    // handles itself, such as /timeline/replay?event=3, can be loaded directly. A missing script
    // is treated the same way and comes back as HTML.
    for (const std::string path : {"/", "/timeline/replay?event=3", "/no/such/file.js"}) {
      std::string headers, body;
      EXPECT_EQ(fetch(std::string(kWebViewOrigin) + path, headers, body), 200) << path;
      EXPECT_EQ(body, entry) << path;
      EXPECT_NE(headers.find("Content-Type: text/html"), std::string::npos) << path;
    }
    std::string headers, body;
    EXPECT_EQ(fetch("https://example.org/index.html", headers, body), 0) << "other origins are not Orvane's to answer";
  };
  const auto ran = run_window(stand_in, run, context);
  ASSERT_FALSE(failed(ran)) << std::get<Failure>(ran).message;
}

// Six posts bring three answers. A wrong token from the right page is refused with a reply, an
// unknown command gets an error, and a foreign source or a sub-frame gets no reply even with the
// right token.
TEST_F(Win32Shell, AnswersOnlyItsOwnPagesTopFrameWithTheToken) {
  Registration registered(HKEY_CURRENT_USER);
  ShellRun run;
  std::vector<std::string> answers;
  run.shown = [&] {
    const std::string origin(kWebViewOrigin);
    // args is JSON inside a JSON string, hence the escaped quotes; the handler receives the
    // unescaped {"x":1}.
    const auto call = [&](const std::string& token, int id) {
      return R"({"token":")" + token + R"(","id":)" + std::to_string(id) + R"(,"name":"get_metrics","args":"{\"x\":1}"})";
    };
    const struct {
      std::string source;
      std::string message;
      int subFrame;
    } posts[] = {
        {origin + "/index.html", call(context.bridgeToken, 1), 0},
        {origin + "/index.html", call("00000000000000000000000000000000", 2), 0},
        {"https://evil.example/", call(context.bridgeToken, 3), 0},
        {"https://app.orvane.invalid.evil.example/", call(context.bridgeToken, 4), 0},
        {origin + "/index.html", call(context.bridgeToken, 5), 1},
        {origin + "/index.html", R"({"token":")" + context.bridgeToken + R"(","id":6,"name":"nope","args":"{}"})", 0},
    };
    for (const auto& p : posts) {
      stand_in.post(widen(p.source).c_str(), widen(p.message).c_str(), p.subFrame);
      // Emptied after every post, which keeps the answers in the order of the calls.
      for (LPWSTR posted = stand_in.take_posted(); posted != nullptr; posted = stand_in.take_posted()) {
        answers.push_back(take(posted));
      }
    }
  };
  const auto ran = run_window(stand_in, run, context);
  ASSERT_FALSE(failed(ran)) << std::get<Failure>(ran).message;
  EXPECT_EQ(run.commands, 1) << "only the signed call from the top frame of Orvane's page runs";
  EXPECT_EQ(run.lastArgs, R"({"x":1})");
  EXPECT_EQ(answers, (std::vector<std::string>{
                         R"({"id":1,"reply":{"ok":{"cpu":12.5}}})",
                         R"({"id":2,"reply":{"error":"Orvane refused a message that did not come from its own page."}})",
                         R"({"id":6,"reply":{"error":"command nope not found"}})",
                     }));
}

TEST_F(Win32Shell, ACallThatWouldWaitRunsOffTheLoopAndIsAnsweredWhenItEnds) {
  Registration registered(HKEY_CURRENT_USER);
  ShellRun run;
  std::promise<void> release;
  // Shared, because ShellRun holds a copy that the handler waits on while the promise stays here
  // to be released.
  run.slowAnalysis = release.get_future().share();
  std::vector<std::string> answers;
  const auto collect = [&] {
    for (LPWSTR posted = stand_in.take_posted(); posted != nullptr; posted = stand_in.take_posted()) {
      answers.push_back(take(posted));
    }
  };
  run.shown = [&] {
    const std::wstring page = widen(std::string(kWebViewOrigin) + "/index.html");
    // The slow call goes first on purpose: if it ran on the UI thread, the metrics behind it could
    // not be answered yet.
    for (const auto& [name, id] : {std::pair{"analyze_system", 1}, std::pair{"get_metrics", 2}}) {
      const std::string call = R"({"token":")" + context.bridgeToken + R"(","id":)" + std::to_string(id) +
                               R"(,"name":")" + name + R"(","args":"{}"})";
      stand_in.post(page.c_str(), widen(call).c_str(), 0);
    }
    collect();
    EXPECT_EQ(answers.size(), 1u) << "the metrics are answered while the analysis still waits";
    release.set_value();
    // The analysis answers through the window's own messages.
    for (int turn = 0; turn < 2000 && answers.size() < 2; ++turn) {
      // shown itself runs inside the shell's message loop, which stands still until it returns.
      // Messages are pumped here in its place, or the finished analysis could not deliver its
      // answer.
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      collect();
      // At most 2000 turns of 10 ms, about 20 seconds, so a lost answer fails the test and does
      // not hang it.
      Sleep(10);
    }
  };
  const auto ran = run_window(stand_in, run, context);
  ASSERT_FALSE(failed(ran)) << std::get<Failure>(ran).message;
  // The order matters: id 2 overtakes id 1, although it was posted later.
  EXPECT_EQ(answers, (std::vector<std::string>{R"({"id":2,"reply":{"ok":{"cpu":12.5}}})",
                                               R"({"id":1,"reply":{"ok":{"score":90}}})"}));
}

TEST_F(Win32Shell, NavigationAndNewWindowsStayOnOrvanesPage) {
  Registration registered(HKEY_CURRENT_USER);
  ShellRun run;
  run.shown = [&] {
    const struct {
      std::wstring uri;
      int frame;
      int cancelled;
    } cases[] = {
        {L"https://app.orvane.invalid/index.html", 0, 0},
        {L"https://app.orvane.invalid/timeline", 0, 0},
        {L"blob:https://app.orvane.invalid/6f1c2d3e", 0, 0},
        {L"https://example.org/", 0, 1},
        {L"https://app.orvane.invalid.example.org/", 0, 1},
        {L"file:///C:/Windows/win.ini", 0, 1},
        {L"javascript:alert(1)", 0, 1},
        {L"https://example.org/frame.html", 1, 1},
        {L"about:blank", 1, 1},
    };
    // A blob: address passes because Orvane's origin is part of it. The look-alike host shares the
    // whole origin as a prefix and must still be cancelled, and so must about:blank in a frame.
    for (const auto& c : cases) EXPECT_EQ(stand_in.navigate(c.uri.c_str(), c.frame), c.cancelled) << narrow(c.uri);
    // The expected result is the same for a foreign address and for Orvane's own.
    EXPECT_EQ(stand_in.open_window(L"https://example.org/"), 0);
    EXPECT_EQ(stand_in.open_window(L"https://app.orvane.invalid/index.html"), 0);
  };
  const auto ran = run_window(stand_in, run, context);
  ASSERT_FALSE(failed(ran)) << std::get<Failure>(ran).message;
}

TEST_F(Win32Shell, AViewThatCannotBeMadeIsTheShellsFailure) {
  Registration registered(HKEY_CURRENT_USER);
  // Either step can fail after the window has been made. run_shell then has to end its loop, hand
  // on the failure and leave no window, and the second round shows that a new run can follow a
  // failed one.
  for (LPCWSTR step : {L"environment", L"controller"}) {
    ShellRun run;
    const auto ran = run_window(stand_in, run, context, step);
    ASSERT_TRUE(failed(ran)) << narrow(step);
    EXPECT_TRUE(std::get<Failure>(ran).message.starts_with("the web view")) << std::get<Failure>(ran).message;
    EXPECT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr) << "no window is left behind";
  }
}

TEST_F(Win32Shell, AWebProcessThatDiesGetsThePageBackPacedAndABrowserThatDiesANewView) {
  Registration registered(HKEY_CURRENT_USER);
  {
    // The page's process dies: the page is loaded again at once; dying again at once, it waits.
    ShellRun run;
    run.closeAfter = 2;
    run.shown = [&] {
      // Runs at both openings. The first death brings the page back at once, which is navigation
      // 2; the next comes too soon after it and is held back, and the window closes meanwhile, so
      // the count stays at 2.
      stand_in.fail_process(1);
      if (run.openings == 1) stand_in.fail_process(2);  // one reload for both
    };
    const auto ran = run_window(stand_in, run, context);
    ASSERT_FALSE(failed(ran)) << std::get<Failure>(ran).message;
    EXPECT_EQ(run.openings, 2);
    EXPECT_EQ(take(stand_in.value(L"navigations")), "2");
  }
  {
    // The whole browser process ends: a new environment and view, on the same page.
    ShellRun run;
    run.closeAfter = 2;
    run.shown = [&] {
      // Just at the first opening, or the new view would lose its browser as well.
      if (run.openings == 0) stand_in.fail_process(0);
    };
    const auto ran = run_window(stand_in, run, context);
    ASSERT_FALSE(failed(ran)) << std::get<Failure>(ran).message;
    // A dead browser takes its environment along, so reloading is not enough: a second environment
    // has to be made, and the page is opened once in each.
    EXPECT_EQ(take(stand_in.value(L"environments")), "2");
    EXPECT_EQ(take(stand_in.value(L"navigations")), "2");
    EXPECT_EQ(take(stand_in.value(L"navigated")), kWebViewEntryUri);
  }
}

// Runs the real program in a process of its own, with no Registration alive, so the search for a
// runtime finds nothing.
TEST(Win32ShellProcess, WithoutARuntimeOrvaneStopsWithTheFatalTextAndAnErrorCode) {
  std::string exe = std::string("Z:") + ORVANE_EXE;
  for (char& c : exe) c = c == '/' ? '\\' : c;
  // The child's error stream is captured, so the failure is written there and no message box
  // opens; a box would wait for a click until the time limit.
  const ChildRun run = run_child(exe, {}, std::chrono::seconds(120));
  ASSERT_EQ(run.ending, ChildEnding::exited) << run.err;
  EXPECT_NE(run.exitCode, 0u);
  // Cuts the line ending before comparing. If nothing was written, find_last_not_of gives npos,
  // npos + 1 wraps to 0, and the comparison sees an empty string.
  EXPECT_EQ(run.err.substr(0, run.err.find_last_not_of("\r\n") + 1),
            "orvane: running the application failed: the Microsoft Edge WebView2 Runtime is not installed");
}

}  // namespace
}  // namespace orvane
