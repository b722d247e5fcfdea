#include "shell/hex_colour.h"

#include <gtest/gtest.h>

#include "shell/app_context.h"

namespace orvane {
namespace {

TEST(HexColour, ReadsSixDigitsAndRefusesEverythingElse) {
  const struct {
    std::string_view text;
    std::optional<Rgb> want;
  } cases[] = {
      {"#0b0f17", Rgb{0x0b, 0x0f, 0x17}},
      {"#FFffFF", Rgb{255, 255, 255}},
      {"#000000", Rgb{0, 0, 0}},
      {"0b0f17", std::nullopt},
      {"#0b0f1", std::nullopt},
      {"#0b0f170", std::nullopt},
      {"#0g0f17", std::nullopt},
      {"#0b f17", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(hex_colour(c.text), c.want) << c.text;
}

// The window paints this before the page does: it must be a colour the Windows shell can read.
TEST(HexColour, TheWindowsBackgroundIsOne) { EXPECT_TRUE(hex_colour(WindowConfig{}.background).has_value()); }

}  // namespace
}  // namespace orvane
