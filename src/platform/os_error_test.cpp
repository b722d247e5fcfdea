#include "platform/os_error.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Wine words its messages differently from Windows, so only the shape is certain here.
TEST(OsErrorText, IsOneTrimmedSentenceFollowedByTheCode) {
  for (const std::uint32_t code : {2u, 5u, 87u, 1450u, 0xFFFFFFFFu}) {
    const std::string text = os_error_text(code);
    const std::string tail = " (os error " + std::to_string(code) + ")";
    ASSERT_GT(text.size(), tail.size()) << text;
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    const std::string message = text.substr(0, text.size() - tail.size());
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_NE(message.front(), ' ') << text;
    EXPECT_NE(message.back(), ' ') << text;
  }
}

}  // namespace
}  // namespace orvane
