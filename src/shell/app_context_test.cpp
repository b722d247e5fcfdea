/*
 * Runs the context builder on tiny hand-made tables, then compares the default window colour with
 * the one in the page's style sheet, found through ORVANE_TEST_DATA.
 */
#include "shell/app_context.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "base/text_trim.h"

namespace orvane {
namespace {

constexpr unsigned char kBytes[] = {1};

TEST(AppContext, NeedsTheEntryDocumentAndDrawsAFreshTokenEachTime) {
  const EmbeddedFile with_entry[] = {{"/index.html", "text/html; charset=utf-8", kBytes, 1, false}};
  const EmbeddedFile without_entry[] = {{"/app.js", "text/javascript; charset=utf-8", kBytes, 1, false}};
  EXPECT_THROW(build_app_context(without_entry, {}), std::runtime_error);
  const AppContext first = build_app_context(with_entry, {});
  const AppContext second = build_app_context(with_entry, {});
  EXPECT_EQ(first.bridgeToken.size(), 32u);
  EXPECT_NE(first.bridgeToken, second.bridgeToken);
  // The same data pointer shows that the context views the caller's array rather than a copy.
  EXPECT_EQ(first.pageAssets.data(), with_entry);
}

// The window paints this colour until the page's own background covers it; any other shows
// as a flash while the page loads.
TEST(AppContext, TheWindowsBackgroundIsThePages) {
  std::ifstream sheet(std::string(ORVANE_TEST_DATA) + "/../../ui/src/styles/tokens.css");
  const std::string text{std::istreambuf_iterator<char>(sheet), std::istreambuf_iterator<char>()};
  const auto at = text.find("--bg:");
  // A sheet that cannot be opened reads as empty text, so that fails here too.
  ASSERT_NE(at, std::string::npos) << "tokens.css defines no --bg";
  const auto end = text.find(';', at);
  ASSERT_NE(end, std::string::npos);
  // The 5 is the length of "--bg:". From "--bg: #0b0f17;" the slice is " #0b0f17", and trimming
  // drops the space.
  EXPECT_EQ(trim_space(std::string_view(text).substr(at + 5, end - at - 5)), WindowConfig{}.background);
}

}  // namespace
}  // namespace orvane
