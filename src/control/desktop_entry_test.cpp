/*
 * Checks that reading takes its keys from the first [Desktop Entry] group alone, and that setting
 * a key rewrites that group while the other lines stay byte for byte.
 */
#include "control/desktop_entry.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(DesktopEntry, ReadsTheMainGroupOnly) {
  // "Name[de]" is a different key from "Name", so the translation is passed over. The blanks
  // around the equals sign and the carriage returns are dropped, and the escape \s becomes a
  // blank, giving "Foo Sync".
  const auto entry = read_desktop_entry(
      "# written by hand\n"
      "[Desktop Action Quit]\nName=Quit\nExec=foo --quit\n"
      "[Desktop Entry]\r\nType=Application\r\nName[de]=Abgleich\r\nName = Foo\\sSync\r\n"
      "Exec=/usr/bin/foo --tray\r\nHidden=false\r\nX-GNOME-Autostart-enabled=false\r\n"
      "[Desktop Entry]\nName=Second group is not read\nHidden=true\n");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "Foo Sync");
  EXPECT_EQ(entry->exec, "/usr/bin/foo --tray");
  EXPECT_FALSE(entry->hidden);
  // An absent key would compare unequal to false, so this also proves that the key was read.
  EXPECT_EQ(entry->gnomeAutostart, false);
  EXPECT_FALSE(autostarts(*entry));
}

TEST(DesktopEntry, StartsUnlessHiddenOrSwitchedOffByTheDesktop) {
  // In the last case one line is a remark and the other has no equals sign; both are skipped, and
  // the entry starts.
  const struct {
    const char* keys;
    bool starts;
  } cases[] = {
      {"", true},
      {"Hidden=true\n", false},
      {"Hidden=True\n", true},  // values are case-sensitive; anything but true is not true
      {"X-GNOME-Autostart-enabled=false\n", false},
      {"X-GNOME-Autostart-enabled=true\nHidden=true\n", false},
      {"Hidden=false\nX-GNOME-Autostart-enabled=true\n", true},
      {"#Hidden=true\nHidden\n", true},
  };
  for (const auto& c : cases) {
    const auto entry = read_desktop_entry(std::string("[Desktop Entry]\nName=A\n") + c.keys);
    ASSERT_TRUE(entry) << c.keys;
    EXPECT_EQ(autostarts(*entry), c.starts) << c.keys;
  }
  EXPECT_FALSE(read_desktop_entry("Name=No group\n"));
  EXPECT_FALSE(read_desktop_entry(""));
}

// The old Hidden line goes and the new one follows the group's header, while the same key under
// [Other] stays. The added line ends in a bare newline even where its neighbours end in \r\n.
TEST(DesktopEntry, SettingAKeyKeepsEveryOtherLine) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[Desktop Entry]\nName=A\nHidden=false\n# note\n[Other]\nHidden=false\n",
       "[Desktop Entry]\nHidden=true\nName=A\n# note\n[Other]\nHidden=false\n"},
      {"# head\n[Desktop Entry]\r\nName=A\r\n", "# head\n[Desktop Entry]\r\nHidden=true\nName=A\r\n"},
      {"[Desktop Entry]", "[Desktop Entry]\nHidden=true\n"},
      {"Name=stray", "Name=stray\n[Desktop Entry]\nHidden=true\n"},
      {"", "[Desktop Entry]\nHidden=true\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(with_desktop_key(c.text, "Hidden", "true"), c.expected) << c.text;
}

}  // namespace
}  // namespace orvane
