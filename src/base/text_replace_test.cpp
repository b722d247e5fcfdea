/*
 * Runs replace_all over a table of edge cases: repeated, overlapping and adjacent matches, no
 * match, an empty pattern and an empty text.
 */
#include "base/text_replace.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// "aaa" with "aa" to "b" gives "ba", since the search goes on after the match and finds a single
// "a".
TEST(ReplaceAll, EveryOccurrenceLeftToRight) {
  const struct {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  } cases[] = {
      {"Starting with Windows. Windows!", "Windows", "Linux", "Starting with Linux. Linux!"},
      {"aaa", "aa", "b", "ba"},
      {"{system}{system}", "{system}", "", ""},
      {"none here", "x", "y", "none here"},
      {"text", "", "y", "text"},
      {"", "x", "y", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(replace_all(c.text, c.from, c.to), c.expected) << c.text;
}

}  // namespace
}  // namespace orvane
