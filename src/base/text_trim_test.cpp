#include "base/text_trim.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(TrimSpace, UnicodeWhiteSpaceAtBothEndsOnly) {
  const struct {
    std::string_view text, trimmed;
  } cases[] = {
      {" \t\r\n\v\fname\n", "name"},
      {"\xC2\xA0" "dwm.exe" "\xE3\x80\x80", "dwm.exe"},        // no-break and ideographic spaces
      {"\xC2\x85\xE1\x9A\x80x\xE2\x80\xA8\xE2\x80\xA9", "x"},  // U+0085, U+1680, U+2028, U+2029
      {"\xE2\x80\x80x\xE2\x80\x8A", "x"},                      // U+2000 and U+200A, the range's ends
      {"\xE2\x80\xAFx\xE2\x81\x9F", "x"},                      // U+202F, U+205F
      {"\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B"},  // zero-width space is not white space
      {"Memory  Compression", "Memory  Compression"},          // inner blanks stay
      {"   ", ""},
      {"\xC2\xA0", ""},
      {"", ""},
      // Malformed bytes are never white space: an overlong space, a lead byte without its
      // continuation, a sequence cut off at the end.
      {"\xC0\xA0x", "\xC0\xA0x"},
      {"x\xC2 ", "x\xC2"},
      {" x\xE2\x80", "x\xE2\x80"},
      {"\xE2\x80", "\xE2\x80"},
      {"\xFF\xFE svchost ", "\xFF\xFE svchost"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trim_space(c.text), c.trimmed) << c.text;
    EXPECT_EQ(is_blank(c.text), c.trimmed.empty()) << c.text;
  }
}

TEST(FirstWord, EndsAtTheFirstUnicodeWhiteSpace) {
  const struct {
    std::string_view text, word;
  } cases[] = {
      {"C:\\Tools\\run.bat /quiet", "C:\\Tools\\run.bat"},
      {"caf\xC3\xA9\xC2\xA0--flag", "caf\xC3\xA9"},
      {"one\xE3\x80\x80two", "one"},
      {"single", "single"},
      {"\xE2\x80", "\xE2\x80"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(first_word(c.text), c.word) << c.text;
}

TEST(AsciiLower, OnlyTheAsciiLettersChange) {
  EXPECT_EQ(ascii_lower("SvcHost.EXE"), "svchost.exe");
  EXPECT_EQ(ascii_lower("@AZ[`az{"), "@az[`az{");
  EXPECT_EQ(ascii_lower("\xC3\x84PP \xD0\x85YSTEM"), "\xC3\x84pp \xD0\x85ystem");  // Ä and Cyrillic DZE stay
  EXPECT_EQ(ascii_lower(std::string_view("A\0B", 3)), std::string_view("a\0b", 3));
}

}  // namespace
}  // namespace orvane
