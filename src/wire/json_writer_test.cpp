/*
 * Pins the exact text JsonWriter produces for numbers, strings and nested containers, along with
 * the UTF-16 conversions from base/utf.h. The number tests go through two helpers that write one
 * top-level value with a fresh writer, so the parameter type picks the double or the float
 * overload.
 */
#include "wire/json_writer.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/utf.h"

namespace orvane {
namespace {

std::string doubles(double v) {
  JsonWriter w;
  w.number(v);
  return w.take();
}

std::string floats(float v) {
  JsonWriter w;
  w.number(v);
  return w.take();
}

TEST(JsonWriter, NumbersUseShortestRoundTripFormAndKeepPointZero) {
  // -0.0 must keep its sign, and the exponent forms must not gain a .0.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {100.0, "100.0"}, {0.0, "0.0"},         {-0.0, "-0.0"},      {0.1, "0.1"},
      {1.5, "1.5"},     {1e21, "1e+21"},      {1e-7, "1e-07"},     {123456.789, "123456.789"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},          {INFINITY, "null"},
      {-INFINITY, "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(doubles(c.value), c.text) << c.text;
}

TEST(JsonWriter, FloatsAreWrittenAtFloatPrecision) {
  EXPECT_EQ(floats(0.1f), "0.1");
  EXPECT_EQ(floats(88.0f), "88.0");
  EXPECT_EQ(floats(12.345f), "12.345");
  EXPECT_EQ(floats(std::numeric_limits<float>::infinity()), "null");
  // The same value widened to double would print its binary expansion.
  EXPECT_EQ(doubles(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(JsonWriter, StringsEscapeControlsAndReplaceInvalidUtf8) {
  JsonWriter w;
  w.string("a\"b\\c\n\t\x01/é");
  EXPECT_EQ(w.text(), "\"a\\\"b\\\\c\\n\\t\\u0001/é\"");

  JsonWriter bad;
  // 0xFF never occurs in UTF-8 and 0xC3 lacks its continuation byte, so each becomes its own
  // U+FFFD.
  bad.string("x\xff\xc3y");
  EXPECT_EQ(bad.text(), "\"x\xEF\xBF\xBD\xEF\xBF\xBDy\"");
}

TEST(JsonWriter, ObjectsAndArraysPlaceCommasAndNulls) {
  struct Row {
    std::optional<double> a;
    std::vector<std::uint32_t> ids;
  };
  JsonWriter w;
  w.begin_object();
  // An empty optional still writes its key, with null as the value.
  field(w, "a", std::optional<double>{});
  field(w, "b", std::optional<double>{2.0});
  w.key("list");
  w.begin_array();
  w.unsigned_integer(4294967295u);
  w.integer(-3);
  w.begin_object();
  w.end_object();
  w.begin_array();
  w.end_array();
  w.end_array();
  field(w, "t", true);
  w.end_object();
  EXPECT_EQ(w.text(), R"({"a":null,"b":2.0,"list":[4294967295,-3,{},[]],"t":true})");
}

TEST(Utf, Utf16UnpairedSurrogatesBecomeReplacementCharacter) {
  // The expected literal is split before b because b is a hex digit and would otherwise extend the
  // \xBD escape.
  const struct {
    std::u16string in;
    std::string out;
  } cases[] = {
      {u"chrome.exe", "chrome.exe"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u16string{u'a', char16_t(0xD800), u'b'}, "a\xEF\xBF\xBD" "b"},
      {std::u16string{char16_t(0xDC00)}, "\xEF\xBF\xBD"},
      {std::u16string{char16_t(0xD83D)}, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf16_to_utf8(c.in), c.out);
  EXPECT_EQ(utf8_to_utf16("\xF0\x9F\x98\x80z"), u"\U0001F600z");
}

}  // namespace
}  // namespace orvane
