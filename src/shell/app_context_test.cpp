#include "shell/app_context.h"

#include <stdexcept>

#include <gtest/gtest.h>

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
  EXPECT_EQ(first.pageAssets.data(), with_entry);
}

}  // namespace
}  // namespace orvane
