#include "diagnosis/process_classes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/system_words.h"

namespace orvane {
namespace {

TEST(IsBackgroundProcess, SystemNamesAndServiceWords) {
  struct Row {
    const char* name;
    bool background;
  };
  const Row rows[] = {
      {"System", true},
      {"svchost.exe", true},
      {"Memory Compression", true},
      {" dwm.exe", true},              // blanks around the name are ignored
      {"dwm.exe\t\n", true},
      {"\xC2\xA0lsass.exe\xE3\x80\x80", true},  // no-break space and ideographic space
      {"Orvane.exe", true},
      {"SearchIndexer.exe", true},
      {"SecurityHealthService.exe", true},
      {"MsMpEngDefender", true},
      {"RuntimeBroker.exe", false},
      {"sihost.exe", true},            // "host" anywhere counts
      {"notepad.exe", false},
      {"chrome.exe", false},
      {"dwm.exe.bak", false},
      {"d wm.exe", false},
      {"", false},
      {"\xFF\xFE svchost", true},      // malformed bytes are kept, the word still matches
      {"\xE2\x80", false},             // a cut-off sequence is neither trimmed nor a crash
  };
  for (const auto& row : rows) EXPECT_EQ(is_background_process(row.name), row.background) << row.name;
}

TEST(BrowserOf, FirstMarkInListOrderDecides) {
  struct Row {
    const char* name;
    std::optional<std::string_view> browser;
  };
  const Row rows[] = {
      {"chrome.exe", "Google Chrome"},
      {"CHROME.EXE", "Google Chrome"},
      {" chrome.exe ", "Google Chrome"},
      {"msedge.exe", "Microsoft Edge"},
      {"msedgewebview2.exe", "Microsoft Edge"},
      {"firefox.exe", "Firefox"},
      {"brave.exe", "Brave"},
      {"opera_gx.exe", "Opera"},
      {"firefox-chrome-bridge.exe", "Google Chrome"},  // chrome is tested first
      {"edge.exe", std::nullopt},
      {"notepad.exe", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(browser_of(row.name), row.browser) << row.name;
}

// By the name this build's system lists Orvane under: "orvane.exe" on Windows, "orvane" on Linux.
TEST(IsOrvaneItself, TrimmedAndCaseBlind) {
  const std::string own(system_words().ownProcess);
  std::string shouted = "  " + own + " ";
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(is_orvane_itself(own));
  EXPECT_TRUE(is_orvane_itself(shouted));
  EXPECT_FALSE(is_orvane_itself(own + ".old"));
  EXPECT_FALSE(is_orvane_itself("orvane-cli"));
  EXPECT_FALSE(is_orvane_itself(""));
}

}  // namespace
}  // namespace orvane
