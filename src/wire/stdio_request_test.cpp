/*
 * Checks read_stdio_request through its result alone. Accepted lines must yield the id and args
 * text exactly as written and the command decoded; refused lines must yield the expected sentence,
 * with the id if the members were walked. Two table-driven tests cover these outcomes, and a third
 * approaches the nesting limit from the accepted side.
 */
#include "wire/stdio_request.h"

#include <string>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(StdioRequest, KeepsTheMembersOwnText) {
  const struct {
    std::string line, id, command, args;
  } cases[] = {
      {R"({"id":1,"cmd":"get_metrics"})", "1", "get_metrics", ""},
      {R"( { "cmd" : "end_task" , "args" : {"pid":-0} , "id" : "a b" } )", R"("a b")", "end_task", R"({"pid":-0})"},
      {R"({"id":[1, {"k":null}],"cmd":"x","args":[]})", R"([1, {"k":null}])", "x", "[]"},
      {R"({"\u0063md":"x","id":-1.5e3})", "-1.5e3", "x", ""},
      {R"({"cmd":"first","cmd":"last","args":1,"args":{"}":"{"}})", "null", "last", R"({"}":"{"})"},
      {R"({"cmd":"a\"b}","id":"x\\"})", R"("x\\")", "a\"b}", ""},
      {R"({"id":true,"other":[{"cmd":"no"}],"cmd":"\u00e9"})", "true", "\xC3\xA9", ""},
  };
  for (const auto& c : cases) {
    const auto read = read_stdio_request(c.line);
    ASSERT_TRUE(std::holds_alternative<StdioRequest>(read)) << c.line;
    const auto& request = std::get<StdioRequest>(read);
    EXPECT_EQ(request.idJson, c.id) << c.line;
    EXPECT_EQ(request.command, c.command) << c.line;
    EXPECT_EQ(request.argsJson, c.args) << c.line;
  }
}

TEST(StdioRequest, AnswersALineThatIsNoRequestWithASentence) {
  // Deep enough to overflow the stack of a recursive parser. The depth check comes first, so even
  // this bare array gets the nesting sentence rather than the one about not being an object.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const struct {
    std::string line, id, message;
  } cases[] = {
      {"[1]", "null", "request is not a JSON object"},
      {"", "null", "request is not a JSON object"},
      {"{", "null", "request is not a JSON object"},
      {R"({"cmd":"x"} {})", "null", "request is not a JSON object"},
      {"{\"cmd\":\"\xFF\"}", "null", "request is not a JSON object"},
      {R"({"id":5})", "5", "request has no \"cmd\" string"},
      {R"({"id":{"n":5},"cmd":7})", R"({"n":5})", "request has no \"cmd\" string"},
      {R"({"cmd":"get_metrics","args":)" + deep + "}", "null", "request nests deeper than 64 levels"},
      {deep, "null", "request nests deeper than 64 levels"},
  };
  for (const auto& c : cases) {
    const auto read = read_stdio_request(c.line);
    // The failure text is cut to 80 bytes because the deep lines run past 200,000.
    ASSERT_TRUE(std::holds_alternative<StdioRequestError>(read)) << c.line.substr(0, 80);
    EXPECT_EQ(std::get<StdioRequestError>(read).idJson, c.id) << c.line.substr(0, 80);
    EXPECT_EQ(std::get<StdioRequestError>(read).message, c.message) << c.line.substr(0, 80);
  }
}

TEST(StdioRequest, CountsOnlyBracketsOutsideStrings) {
  // The thousand brackets sit inside the id string, so the depth stays at 1.
  const std::string inString = R"({"cmd":"x","id":")" + std::string(1000, '[') + R"("})";
  EXPECT_TRUE(std::holds_alternative<StdioRequest>(read_stdio_request(inString)));
  std::string nested = R"({"cmd":"x","args":)";
  // The outer object is level 1 and the loop adds 63 arrays, reaching exactly 64, which is still
  // accepted.
  for (int level = 1; level < kMaxRequestDepth; ++level) nested += "[";
  nested += std::string(kMaxRequestDepth - 1, ']') + "}";
  EXPECT_TRUE(std::holds_alternative<StdioRequest>(read_stdio_request(nested)));
}

}  // namespace
}  // namespace orvane
