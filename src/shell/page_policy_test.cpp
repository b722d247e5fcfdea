/*
 * Pins down which addresses count as the app's own and what the content policy may contain. The
 * first two tests run tables of addresses through is_app_uri and app_path, under the default
 * origin and under kWebViewOrigin, and print the address of a failing row. The last test searches
 * the policy text for required and banned fragments.
 */
#include "shell/page_policy.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The refused rows place the origin where a looser match would take it: as the start of a longer
// host, before a port, in capitals, or inside another address's path. A blob address counts when a
// single blob prefix is followed by the app origin, so a doubled prefix fails.
TEST(PagePolicy, OnlyTheAppOriginAndItsOwnBlobsMayBeVisited) {
  const struct {
    std::string_view uri;
    bool allowed;
  } cases[] = {
      {"orvane://app/index.html", true},
      {"orvane://app/", true},
      {"orvane://app", true},
      {"orvane://app/timeline?range=24h#top", true},
      {"orvane://app?x", true},
      {"blob:orvane://app/6f1c2d3e-0000-4000-8000-000000000000", true},
      {"orvane://app.evil.example/", false},
      {"orvane://application/", false},
      {"orvane://app:8080/", false},
      {"orvane://other/index.html", false},
      {"orvane://APP/", false},
      {"https://orvane://app/", false},
      {"https://example.org/", false},
      {"http://127.0.0.1/orvane://app/", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<script>1</script>", false},
      {"javascript:alert(1)", false},
      {"about:blank", false},
      {"blob:https://example.org/6f1c", false},
      {"blob:blob:orvane://app/x", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_app_uri(c.uri), c.allowed) << c.uri;
}

TEST(PagePolicy, TheWebViewOriginIsOneHostOverHttps) {
  const struct {
    std::string_view uri;
    // The path leaves out query and fragment, and an address without a path gives a single slash;
    // nullopt means another origin.
    std::optional<std::string_view> path;
  } cases[] = {
      {"https://app.orvane.invalid/index.html", "/index.html"},
      {"https://app.orvane.invalid", "/"},
      {"https://app.orvane.invalid/?x=1", "/"},
      {"https://app.orvane.invalid/assets/app.js?v=2#top", "/assets/app.js"},
      {"https://app.orvane.invalid/timeline#24h", "/timeline"},
      {"https://app.orvane.invalid.example.org/", std::nullopt},
      {"https://app.orvane.invalid:8443/", std::nullopt},
      {"http://app.orvane.invalid/", std::nullopt},
      {"https://evil.example/https://app.orvane.invalid/", std::nullopt},
      {"orvane://app/index.html", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app_path(c.uri, kWebViewOrigin), c.path) << c.uri;
    // For these rows the two functions must agree: an address is accepted exactly when it yields a
    // path.
    EXPECT_EQ(is_app_uri(c.uri, kWebViewOrigin), c.path.has_value()) << c.uri;
  }
  EXPECT_TRUE(is_app_uri("blob:https://app.orvane.invalid/6f1c2d3e", kWebViewOrigin));
  // The origin passed in decides: the https page accepted above is refused under kAppOrigin.
  EXPECT_FALSE(is_app_uri("https://app.orvane.invalid/", kAppOrigin));
}

TEST(PagePolicy, ContentSecurityPolicyForbidsFramesInlineScriptAndEval) {
  const std::string_view csp = kContentSecurityPolicy;
  // The semicolon after 'self' is part of the match: it shows that no further script source
  // follows.
  for (std::string_view rule : {"default-src 'none'", "script-src 'self';", "frame-src 'none'", "object-src 'none'",
                                "frame-ancestors 'none'"}) {
    EXPECT_NE(csp.find(rule), std::string_view::npos) << rule;
  }
  // Searched for in the whole text, so a wildcard or a bare scheme fails the test in whichever
  // directive it stands.
  for (std::string_view loophole : {"unsafe-inline", "unsafe-eval", "*", "http:", "https:"}) {
    EXPECT_EQ(csp.find(loophole), std::string_view::npos) << loophole;
  }
}

}  // namespace
}  // namespace orvane
