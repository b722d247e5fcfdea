/*
 * Checks the listing and switching rules on texts held in memory, each AutostartFile giving a
 * name, the user's text and the system's text. Expected texts are built with with_desktop_key, the
 * same function the code uses, so these tests cover which edit is chosen and leave its exact
 * layout to the tests of that function. The ids tried at the end are all refused before a file is
 * written.
 */
#include "control/autostart_apps.h"

#include <gtest/gtest.h>

#include "control/desktop_entry.h"
#include "platform/system_words_testing.h"

namespace orvane {
namespace {

// Has no Hidden key and would start by itself, which is what makes a plain hiding override of it
// removable.
constexpr const char* kSystemFoo = "[Desktop Entry]\nType=Application\nName=Foo Sync\nExec=/usr/bin/foo-sync --tray\n";

TEST(AutostartApps, OneAppPerNameTheUsersFileDeciding) {
  const std::vector<AutostartFile> files = {
      {"discord.desktop", "[Desktop Entry]\nName=Discord\nExec=/usr/bin/discord --start-minimized\n", std::nullopt},
      {"foo.desktop", with_desktop_key(kSystemFoo, "Hidden", "true"), kSystemFoo},
      {"nameless.desktop", std::nullopt, "[Desktop Entry]\nExec=nameless\nX-GNOME-Autostart-enabled=false\n"},
      {"broken.desktop", "no group at all", kSystemFoo},
  };
  const auto apps = autostart_apps(files);
  // Four names give three apps: the user's text of broken.desktop has no group, and the valid
  // system text behind it is not used instead.
  ASSERT_EQ(apps.size(), 3u);
  EXPECT_EQ(apps[0].id, "xdg:discord.desktop");
  EXPECT_EQ(apps[0].name, "Discord");
  EXPECT_EQ(apps[0].publisher, "Discord Inc.");
  EXPECT_EQ(apps[0].impact, "high");
  EXPECT_TRUE(apps[0].enabled);
  // The catalog row speaks of Windows, so this also checks that the word was replaced by the
  // running system's name.
  EXPECT_EQ(apps[0].explanation,
            on_this_system("Chat app for communities and gaming. Starting with {system} keeps you online immediately "
                           "but slows down boot. Safe to disable."));

  EXPECT_EQ(apps[1].id, "xdg:foo.desktop");
  EXPECT_EQ(apps[1].name, "Foo Sync");
  EXPECT_FALSE(apps[1].enabled);
  EXPECT_EQ(apps[1].publisher, "Unknown publisher");
  EXPECT_EQ(apps[1].impact, "none");
  // No catalog row matches, so the default sentence is used; it quotes the program's path without
  // the --tray argument.
  EXPECT_EQ(apps[1].explanation,
            on_this_system("Starts automatically when you sign in to {system}. It runs \"/usr/bin/foo-sync\". Turning "
                           "it off doesn't uninstall anything — the program just won't launch by itself, and you can "
                           "turn it back on here anytime."));

  // Without a Name key the app is called after its file, less the ".desktop" ending.
  EXPECT_EQ(apps[2].name, "nameless");
  EXPECT_FALSE(apps[2].enabled);
}

TEST(AutostartApps, SwitchingWritesOnlyTheUsersFile) {
  const std::string hidden = with_desktop_key(kSystemFoo, "Hidden", "true");
  const std::string shown = with_desktop_key(kSystemFoo, "Hidden", "false");
  // Switched off by the desktop's own key and not by Hidden, so setting Hidden=false alone would
  // leave it off.
  const std::string own = "[Desktop Entry]\nName=Mine\nExec=mine\nX-GNOME-Autostart-enabled=false\n";
  // An empty userText stands for removing the user's file.
  const struct {
    const char* what;
    AutostartFile file;
    bool enabled;
    std::optional<std::string> userText;
  } cases[] = {
      {"off: a system entry gets a hiding override", {"foo.desktop", std::nullopt, kSystemFoo}, false, hidden},
      {"on: that override is removed", {"foo.desktop", hidden, kSystemFoo}, true, std::nullopt},
      {"on: a user's edited override is kept, shown", {"foo.desktop", hidden + "# mine\n", kSystemFoo}, true,
       with_desktop_key(hidden + "# mine\n", "Hidden", "false")},
      {"on: a system entry hidden by itself gets a showing override",
       {"foo.desktop", std::nullopt, hidden}, true, shown},
      {"off: the user's own entry is edited, never removed", {"mine.desktop", own, std::nullopt}, false,
       with_desktop_key(own, "Hidden", "true")},
      {"on: the desktop's own switch is turned on too", {"mine.desktop", own, std::nullopt}, true,
       with_desktop_key(with_desktop_key(own, "Hidden", "false"), "X-GNOME-Autostart-enabled", "true")},
  };
  for (const auto& c : cases) {
    const auto user = switched_user_text(c.file, c.enabled);
    EXPECT_EQ(user, c.userText) << c.what;
    // After a removal the system's text decides again, so a case that expects removal must supply
    // one.
    const auto after = read_desktop_entry(user ? *user : *c.file.systemText);
    ASSERT_TRUE(after) << c.what;
    // Whatever edit was chosen, reading the outcome back must give the state that was asked for.
    EXPECT_EQ(autostarts(*after), c.enabled) << c.what;
  }
}

// The cases follow the order of the checks: no colon, empty name, foreign prefix, then a name that
// is not among the files. "../foo.desktop" is compared whole, so it does not match foo.desktop.
TEST(AutostartApps, MalformedIdsAreRefusedBeforeAnyWrite) {
  const std::vector<AutostartFile> files = {{"foo.desktop", std::nullopt, kSystemFoo}};
  const struct {
    const char* id;
    const char* message;
  } cases[] = {
      {"foo.desktop", "invalid startup app id: foo.desktop"},
      {"xdg:", "invalid startup app id: empty name"},
      {"hkcu:foo.desktop", "unknown startup source: hkcu"},
      {"xdg:../foo.desktop",
       "'../foo.desktop' is no longer in the startup list — it may have been removed by another program"},
      {"xdg:bar.desktop", "'bar.desktop' is no longer in the startup list — it may have been removed by another program"},
  };
  for (const auto& c : cases) {
    const auto result = set_autostart_app_enabled(files, c.id, false);
    ASSERT_TRUE(failed(result)) << c.id;
    EXPECT_EQ(std::get<Failure>(result).message, c.message);
  }
}

}  // namespace
}  // namespace orvane
