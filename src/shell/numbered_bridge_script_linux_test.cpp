// The WebView2 bridge script run in a real JavaScript engine (Node's V8, the engine family of
// WebView2) against a stand-in chrome.webview: what it posts, how it settles calls, where it
// refuses to exist.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/child_process.h"
#include "shell/page_policy.h"
#include "wire/bridge_message.h"
#include "wire/json_writer.h"

namespace orvane {
namespace {

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

// The test puts the constants script and origin in front of this text. Each load runs the script
// in a fresh fake window; a sub-frame is one whose top is another object. Text that is not JSON, a
// number and the unknown id 99 must leave both calls pending; then id 1 resolves and id 2 rejects.
// The planted Object.prototype.error is inherited by the successful reply too, so metrics comes
// out right only if that inherited value is not taken for a failure.
constexpr std::string_view kHarness = R"JS(
const results = {};
const load = (origin, isTop) => {
  const posted = [];
  const listeners = [];
  const webview = { postMessage: (m) => posted.push(m), addEventListener: (type, f) => listeners.push(f) };
  const window = { chrome: { webview }, location: { origin } };
  window.top = isTop ? window : {};
  new Function("window", script)(window);
  const deliver = (data) => listeners.forEach((f) => f({ data }));
  return { window, posted, deliver };
};
(async () => {
  results.otherOrigin = load("https://evil.example", true).window.orvane === undefined;
  results.subFrame = load(origin, false).window.orvane === undefined;
  const page = load(origin, true);
  results.frozen = Object.isFrozen(page.window.orvane);
  page.window.orvane = null;
  results.kept = page.window.orvane !== null;
  const metrics = page.window.orvane.invoke("get_metrics");
  const ended = page.window.orvane.invoke("end_task", { pid: 7 });
  results.posted = page.posted.map((m) => JSON.parse(m));
  Object.prototype.error = "planted";
  page.deliver("not json");
  page.deliver(42);
  page.deliver(JSON.stringify({ id: 99, reply: { ok: 1 } }));
  page.deliver(JSON.stringify({ id: 1, reply: { ok: { cpu: 12.5 } } }));
  page.deliver(JSON.stringify({ id: 2, reply: { error: "Access is denied. (os error 5)" } }));
  results.metrics = await metrics;
  results.ended = await ended.then(() => "resolved", (e) => e);
  delete Object.prototype.error;
  console.log(JSON.stringify(results));
})();
)JS";

TEST(NumberedBridgeScript, RunsInTheTopFrameOfItsOriginAndSettlesCallsByNumber) {
  // Writing both values as JSON strings makes them JavaScript literals, so quotes and line breaks
  // inside the bridge script cannot end the constant early.
  JsonWriter script;
  script.string(numbered_bridge_script(kWebViewOrigin, kToken));
  JsonWriter origin;
  origin.string(kWebViewOrigin);
  const std::string program =
      "const script = " + script.text() + ";\nconst origin = " + origin.text() + ";\n" + std::string(kHarness);
  // A call that never settles does not hang Node: with nothing left to run it exits without
  // printing, and the output comparison below fails.
  const ChildRun run = run_child("node", {"-e", program}, std::chrono::seconds(60));
  ASSERT_EQ(run.ending, ChildEnding::exited) << run.err;
  ASSERT_EQ(run.exitCode, 0u) << run.err;
  // The keys stand in the order the harness assigns them. args is itself JSON text: {} when invoke
  // gets no argument, and the pid object with its quotes escaped. The last raw string needs the x
  // delimiter because the error text contains a parenthesis followed by a quote.
  EXPECT_EQ(run.out,
            R"({"otherOrigin":true,"subFrame":true,"frozen":true,"kept":true,"posted":[)"
            R"({"token":"0123456789abcdef0123456789abcdef","id":1,"name":"get_metrics","args":"{}"},)"
            R"({"token":"0123456789abcdef0123456789abcdef","id":2,"name":"end_task","args":"{\"pid\":7}"}],)"
            R"x("metrics":{"cpu":12.5},"ended":"Access is denied. (os error 5)"})x"
            "\n");
}

}  // namespace
}  // namespace orvane
