/*
 * Checks the typed getters of CommandArgs against exact error sentences, so a change of wording in
 * the decoder shows up here. The pid table walks through the range limits, wrong types, a missing
 * key and arguments that are not an object or not JSON. The second test does the same for strings
 * and booleans.
 */
#include "wire/command_args.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Success becomes an empty string, which lets accepted and rejected input share one comparison in
// the table.
std::string error_of(const Result<std::uint32_t>& r) {
  return std::holds_alternative<Failure>(r) ? std::get<Failure>(r).message : "";
}

TEST(CommandArgs, PidAcceptsOnlyIntegersInU32Range) {
  // The range is probed on both sides: 0 and 4294967295 pass, -1 and 4294967296 fail. Empty text
  // and {} give the same missing key error, since blank input is read as an empty object.
  const struct {
    const char* args;
    const char* error;  // empty: accepted
  } cases[] = {
      {R"({"pid":0})", ""},
      {R"({"pid":4294967295})", ""},
      {R"({"pid":123,"extra":[1,2]})", ""},
      {R"({})", "invalid args `pid` for command `end_task`: command end_task missing required key pid"},
      {"", "invalid args `pid` for command `end_task`: command end_task missing required key pid"},
      {R"({"pid":-1})", "invalid args `pid` for command `end_task`: invalid value: integer `-1`, expected u32"},
      {R"({"pid":4294967296})",
       "invalid args `pid` for command `end_task`: invalid value: integer `4294967296`, expected u32"},
      {R"({"pid":1.5})",
       "invalid args `pid` for command `end_task`: invalid type: floating point `1.5`, expected u32"},
      {R"({"pid":12.0})",
       "invalid args `pid` for command `end_task`: invalid type: floating point `12.0`, expected u32"},
      {R"({"pid":"12"})", "invalid args `pid` for command `end_task`: invalid type: string \"12\", expected u32"},
      {R"({"pid":null})", "invalid args `pid` for command `end_task`: invalid type: null, expected u32"},
      {R"({"pid":[1]})", "invalid args `pid` for command `end_task`: invalid type: sequence, expected u32"},
      {R"([1])", "invalid args `pid` for command `end_task`: invalid type: sequence, expected a map of arguments"},
      {R"({"pid":)", "invalid args `pid` for command `end_task`: the arguments are not valid JSON"},
  };
  for (const auto& c : cases) {
    // The parsed arguments are a temporary, which works because u32 returns its number or failure
    // by value.
    const auto r = CommandArgs::parse(c.args).u32("pid", "end_task");
    EXPECT_EQ(error_of(r), c.error) << c.args;
  }
  // The table compares error text alone, so this confirms that the largest value also arrives
  // undamaged.
  EXPECT_EQ(std::get<std::uint32_t>(CommandArgs::parse(R"({"pid":4294967295})").u32("pid", "end_task")),
            4294967295u);
}

TEST(CommandArgs, IdAndEnabledDemandTheirTypes) {
  // Both values are present but have the wrong type, and one failed getter does not affect the
  // next.
  const auto args = CommandArgs::parse(R"({"id":7,"enabled":"yes"})");
  EXPECT_EQ(std::get<Failure>(args.string("id", "set_startup_app_enabled")).message,
            "invalid args `id` for command `set_startup_app_enabled`: invalid type: integer `7`, expected a string");
  EXPECT_EQ(std::get<Failure>(args.boolean("enabled", "set_startup_app_enabled")).message,
            "invalid args `enabled` for command `set_startup_app_enabled`: invalid type: string \"yes\", expected a "
            "boolean");
  const auto good = CommandArgs::parse(R"({"id":"hkcu:Steam","enabled":false})");
  // The command name is used just for error sentences, so any text will do when the lookup
  // succeeds.
  EXPECT_EQ(std::get<std::string>(good.string("id", "x")), "hkcu:Steam");
  EXPECT_FALSE(std::get<bool>(good.boolean("enabled", "x")));
}

}  // namespace
}  // namespace orvane
