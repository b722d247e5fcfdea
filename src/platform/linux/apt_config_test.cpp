/*
 * Checks what read_apt_config stores from well-formed text and what it keeps when the text breaks
 * off. Each input is parsed into a fresh map, so no options carry over between cases. Comparing
 * whole maps also catches entries that should not be there.
 */
#include "platform/linux/apt_config.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

AptOptions parsed(std::string_view text) {
  AptOptions options;
  read_apt_config(text, options);
  return options;
}

TEST(AptConfig, FlatNestedCommentedAndListForms) {
  const auto options = parsed(R"(// Debian's own layout
APT::Periodic::Update-Package-Lists "1";
# a hash comment
apt::periodic::UNATTENDED-UPGRADE "0";
/* a block
   comment */ APT {
  Periodic { Unattended-Upgrade "1"; Enable 1; };
};
Unattended-Upgrade::Origins-Pattern { "origin=Debian,codename=${distro_codename}"; "o=Debian"; };
Dir::Cache "var/cache/apt/";
)");
  // The nested value 1 replaces the earlier 0 because both spellings lower to one key. Quoted list
  // elements leave no entry.
  EXPECT_EQ(options, (AptOptions{{"apt::periodic::update-package-lists", "1"},
                                 {"apt::periodic::unattended-upgrade", "1"},
                                 {"apt::periodic::enable", "1"},
                                 {"dir::cache", "var/cache/apt/"}}));
}

TEST(AptConfig, MalformedTextKeepsWhatCameBefore) {
  // Each text opens with one valid option, so that option alone must survive. Without its
  // semicolon, A::C is lost and A::D is never reached.
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"no semicolon", "A::B \"1\";\nA::C \"2\"\nA::D \"3\";"},
      {"unterminated quote", "A::B \"1\";\nA::C \"2;"},
      {"stray close", "A::B \"1\";\n};A::C \"2\";"},
      {"quote in a key", "A::B \"1\";\nA\"::C \"2\";"},
      {"unclosed scope", "A::B \"1\";\nX { Y { Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed(c.text), (AptOptions{{"a::b", "1"}})) << c.what;
  // Reading stops at the 17th opening brace, past the limit of 16 scopes, so K is never stored.
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "S {";
  EXPECT_TRUE(parsed(deep + " K \"1\";").empty());
  EXPECT_TRUE(parsed("").empty());
  EXPECT_TRUE(parsed("/* never closed").empty());
}

}  // namespace
}  // namespace orvane
