/*
 * Checks the wording of two known codes and the fallback for an unknown one, each with its number
 * appended.
 */
#include "platform/os_error.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(OsErrorTextLinux, UsesWindowsWordingForTheCodesTheStandInsGive) {
  EXPECT_EQ(os_error_text(2), "The system cannot find the file specified. (os error 2)");
  EXPECT_EQ(os_error_text(5), "Access is denied. (os error 5)");
  EXPECT_EQ(os_error_text(4242), "Unknown error (os error 4242)");
}

}  // namespace
}  // namespace orvane
