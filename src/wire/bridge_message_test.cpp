/*
 * Runs literal JSON messages through parsing, the wait check and answering, and compares the exact
 * reply text and how often the handler ran. The message literals repeat the digits of kToken, so
 * changing the constant means changing them too. The numbered cases add the id rules on top of the
 * same call format. The last tests look at freshly made tokens and at the text of the generated
 * page scripts, which is searched but not executed.
 */
#include "wire/bridge_message.h"

#include <new>
#include <set>

#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

TEST(BridgeMessage, DeliversOnlyWellFormedMessagesCarryingThisLaunchesToken) {
  // The args member is itself JSON text inside a string. Parsing the message removes one level of
  // escaping, so the call carries {"pid":7} as text, still undecoded, and the unknown member extra
  // is ignored.
  const auto call = parse_bridge_message(
      R"({"token":"0123456789abcdef0123456789abcdef","name":"end_task","args":"{\"pid\":7}","extra":1})", kToken);
  ASSERT_TRUE(std::holds_alternative<BridgeCall>(call));
  EXPECT_EQ(std::get<BridgeCall>(call).name, "end_task");
  EXPECT_EQ(std::get<BridgeCall>(call).argsJson, R"({"pid":7})");

  // The near misses show that the token is compared in full: one has a different last digit, one
  // has a digit too many and one is just the first half. Others carry the right token but give
  // name or args the wrong type or leave args out, and the rest are not objects or do not parse.
  for (std::string_view forged : {
           R"({"name":"get_metrics","args":"{}"})",
           R"({"token":"","name":"get_metrics","args":"{}"})",
           R"({"token":"0123456789abcdef0123456789abcdee","name":"get_metrics","args":"{}"})",
           R"({"token":"0123456789abcdef0123456789abcdef0","name":"get_metrics","args":"{}"})",
           R"({"token":"0123456789abcdef","name":"get_metrics","args":"{}"})",
           R"({"token":["0123456789abcdef0123456789abcdef"],"name":"get_metrics","args":"{}"})",
           R"({"token":"0123456789abcdef0123456789abcdef","name":7,"args":"{}"})",
           R"({"token":"0123456789abcdef0123456789abcdef","name":"get_metrics","args":{}})",
           R"({"token":"0123456789abcdef0123456789abcdef","name":"get_metrics"})",
           R"(["0123456789abcdef0123456789abcdef","get_metrics","{}"])",
           R"("0123456789abcdef0123456789abcdef")",
           "{\"token\":\"0123456789abcdef0123456789abcdef\",",
           "",
       }) {
    EXPECT_TRUE(std::holds_alternative<BridgeRefusal>(parse_bridge_message(forged, kToken))) << forged;
  }
  // Without a token of its own the shell trusts nobody.
  EXPECT_TRUE(std::holds_alternative<BridgeRefusal>(
      parse_bridge_message(R"({"token":"","name":"get_metrics","args":"{}"})", "")));
}

TEST(BridgeMessage, OnlyACallFromThePageToANamedCommandIsSetAside) {
  // Stands in for the shell's own filter; it sees a name only after the message has been accepted
  // as a call.
  const CallFilter slow = [](std::string_view name) { return name == "analyze_system"; };
  const struct {
    std::string_view message;
    bool waits;
  } cases[] = {
      {R"({"token":"0123456789abcdef0123456789abcdef","name":"analyze_system","args":"{}"})", true},
      {R"({"token":"0123456789abcdef0123456789abcdef","id":4,"name":"analyze_system","args":"{}"})", true},
      {R"({"token":"0123456789abcdef0123456789abcdef","name":"get_metrics","args":"{}"})", false},
      // A forged call runs nowhere, so it is never handed to a thread either.
      {R"({"token":"0123456789abcdef0123456789abcdee","name":"analyze_system","args":"{}"})", false},
      {"not json", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call_would_wait(parse_bridge_message(c.message, kToken), slow), c.waits) << c.message;
  }
  // An empty std::function throws when called, so call_would_wait has to test the filter first.
  // Here the message alone would qualify, which leaves the missing filter as the reason for false.
  EXPECT_FALSE(call_would_wait(parse_bridge_message(cases[0].message, kToken), CallFilter{}));
  // A numbered message is asked the same of the call it carries.
  const auto numbered = parse_numbered_bridge_message(cases[1].message, kToken);
  // Stops the test here when there is no value, since the next line dereferences the optional.
  ASSERT_TRUE(numbered.has_value());
  EXPECT_TRUE(call_would_wait(numbered->message, slow));
}

TEST(BridgeMessage, AnswersCarryTheValueOrTheSentenceUnchanged) {
  int calls = 0;
  // One handler covers the four outcomes of a delivered call: a value, a failure sentence, an
  // exception and an unknown name. It counts before choosing, so calls that throw or find no
  // command are counted as well.
  const CallHandler handler = [&](std::string_view name, std::string_view args) -> std::optional<CommandReply> {
    ++calls;
    if (name == "get_metrics") return CommandReply{true, R"({"cpu":12.5})"};
    if (name == "end_task") return CommandReply{false, "Access is denied. (os error 5) — \"quoted\"\n" + std::string(args)};
    if (name == "analyze_system") throw std::bad_alloc();
    return std::nullopt;
  };
  // Pastes args between quotes without escaping, so it suits only text that needs none, such as {}
  // or nothing. An argument like {"pid":7} would end the string early and the message would be
  // refused.
  const auto message = [](std::string_view name, std::string_view args) {
    return R"({"token":"0123456789abcdef0123456789abcdef","name":")" + std::string(name) + R"(","args":")" +
           std::string(args) + R"("})";
  };
  const auto answer_bridge_message = [&](const std::string& text) {
    return answer_bridge_call(parse_bridge_message(text, kToken), handler);
  };
  // A successful payload is already JSON and is spliced in as it stands, so the page receives an
  // object under ok and not a string.
  EXPECT_EQ(answer_bridge_message(message("get_metrics", "")), R"({"ok":{"cpu":12.5}})");
  // A failure payload is plain text and is written as a JSON string: its quotes and newline come
  // out escaped, while the dash stays as it is.
  EXPECT_EQ(answer_bridge_message(message("end_task", "{}")),
            R"({"error":"Access is denied. (os error 5) — \"quoted\"\n{}"})");
  EXPECT_EQ(answer_bridge_message(message("kill", "{}")), R"({"error":"command kill not found"})");
  // Whatever is thrown, the page's call is still answered.
  EXPECT_EQ(answer_bridge_message(message("analyze_system", "{}")),
            R"({"error":"Orvane hit an internal error while running analyze_system."})");
  // One run each for get_metrics, end_task, kill and analyze_system.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(answer_bridge_message(R"({"name":"get_metrics","args":""})"),
            R"({"error":"Orvane refused a message that did not come from its own page."})");
  // Still four, because answer_bridge_call returns the refusal before it reaches the handler.
  EXPECT_EQ(calls, 4) << "a refused message must run nothing";
}

TEST(BridgeMessage, NumberedAnswersCarryTheCallsIdOrAreNotSentAtAll) {
  int calls = 0;
  const CallHandler handler = [&](std::string_view, std::string_view) -> std::optional<CommandReply> {
    ++calls;
    return CommandReply{true, "null"};
  };
  // Left open after a comma, so each case can append its own id and the closing brace.
  const std::string signed_head = R"({"token":"0123456789abcdef0123456789abcdef","name":"end_task","args":"{}",)";
  // The largest id accepted is 9007199254740991, which is 2^53 - 1; the next number up gives no
  // answer at all. With the wrong token but a usable id the refusal is still sent under that id,
  // so the page's pending call can settle.
  const struct {
    std::string message;
    std::optional<std::string> answer;
    int runs;
  } cases[] = {
      {signed_head + R"("id":7})", R"({"id":7,"reply":{"ok":null}})", 1},
      {signed_head + R"("id":9007199254740991})", R"({"id":9007199254740991,"reply":{"ok":null}})", 1},
      {R"({"token":"wrong","name":"end_task","args":"{}","id":8})",
       R"({"id":8,"reply":{"error":"Orvane refused a message that did not come from its own page."}})", 0},
      {signed_head + R"("id":9007199254740992})", std::nullopt, 0},
      {signed_head + R"("id":-1})", std::nullopt, 0},
      {signed_head + R"("id":1.5})", std::nullopt, 0},
      {signed_head + R"("id":"7"})", std::nullopt, 0},
      {signed_head + R"("id":null})", std::nullopt, 0},
      {R"({"token":"0123456789abcdef0123456789abcdef","name":"end_task","args":"{}"})", std::nullopt, 0},
      {R"([7])", std::nullopt, 0},
      {"7", std::nullopt, 0},
      {"{\"id\":7,", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    // The handler and its counter are shared by all cases, so each one starts again from zero.
    calls = 0;
    const auto numbered = parse_numbered_bridge_message(c.message, kToken);
    // Without an id nothing is answered and the handler is not reached, which is why those cases
    // expect zero runs.
    const auto answer = numbered ? std::optional(numbered_bridge_reply(
                                       numbered->id, answer_bridge_call(numbered->message, handler)))
                                 : std::nullopt;
    EXPECT_EQ(answer, c.answer) << c.message;
    EXPECT_EQ(calls, c.runs) << c.message;
  }
}

TEST(BridgeMessage, TokensAreLongHexAndNewEveryLaunch) {
  std::random_device random;
  std::set<std::string> seen;
  for (int i = 0; i < 16; ++i) {
    const std::string token = make_bridge_token(random);
    // Four 32-bit words at eight hex digits each.
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    seen.insert(token);
  }
  // The set drops duplicates, so a size of 16 means no token was repeated.
  EXPECT_EQ(seen.size(), 16u);
}

TEST(BridgeMessage, ScriptEmbedsTokenAndHandlerAsStringLiterals) {
  const std::string script = bridge_script("orvane", kToken);
  EXPECT_NE(script.find(R"(window.webkit.messageHandlers["orvane"])"), std::string::npos);
  // The token is quoted twice, first as a JSON string and then as part of a script literal, hence
  // the backslashes. The text stops after the name key because the script appends the name on each
  // call.
  EXPECT_NE(script.find(R"(const head = "{\"token\":\"0123456789abcdef0123456789abcdef\",\"name\":";)"),
            std::string::npos);
  EXPECT_NE(script.find("Object.defineProperty(window, 'orvane'"), std::string::npos);
}

TEST(BridgeMessage, NumberedScriptKeepsItsTokenToTheTopFrameOfOneOrigin) {
  const std::string script = numbered_bridge_script("https://app.orvane.invalid", kToken);
  EXPECT_NE(script.find(R"(window.location.origin !== "https://app.orvane.invalid")"), std::string::npos);
  // Here head ends at the id key, since the script adds the call number first and the name after
  // it.
  EXPECT_NE(script.find(R"(const head = "{\"token\":\"0123456789abcdef0123456789abcdef\",\"id\":";)"),
            std::string::npos);
  // Equal first and last positions mean a single occurrence. A missing token would also compare
  // equal, but the check on head above rules that out.
  EXPECT_EQ(script.find(kToken), script.rfind(kToken)) << "the token appears once, inside head";
}

}  // namespace
}  // namespace orvane
