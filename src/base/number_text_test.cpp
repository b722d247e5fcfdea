/*
 * Checks the rounding of fixed_text against a table of values, decimals and expected texts.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// 2.675 is stored just below the half and gives 2.67, while 89.96 carries over into 90.0.
TEST(FixedText, ExactHalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.5, 0, "0"},    {1.5, 0, "2"},    {2.5, 0, "2"},    {92.5, 0, "92"},  {93.5, 0, "94"},
      {0.25, 1, "0.2"}, {0.35, 1, "0.3"},  // 0.35 is slightly below the half in binary
      {0.125, 2, "0.12"}, {2.675, 2, "2.67"}, {89.96, 1, "90.0"}, {7.0, 1, "7.0"},
      {1234567.0, 0, "1234567"},
  };
  for (const auto& c : cases) EXPECT_EQ(fixed_text(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace orvane
