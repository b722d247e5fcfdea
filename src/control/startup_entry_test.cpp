/*
 * Pins the text rules that turn a startup value into a listed entry: cutting out the program path,
 * naming its folder, choosing a catalog row, filling the record and reading the approved byte. The
 * path, publisher and catalog tests are tables that print the input on failure, so a broken row
 * can be told from its neighbours. Expected texts are written out instead of being read from the
 * catalog, so a changed wording or row order fails here.
 */
#include "control/startup_entry.h"

#include <gtest/gtest.h>

#include "control/startup_catalog.h"
#include "platform/system_words_testing.h"

namespace orvane {
namespace {

TEST(StartupProgramPath, TakesTheQuotedPartTheFirstExeOrTheFirstWord) {
  struct Case {
    std::string_view command;
    std::string_view path;
  };
  // The rules apply in order: leading quote, first ".exe", first word. That is why a folder named
  // "Dir.exe" ends the path early, and why two quotes in a row give an empty path although a
  // program follows. The byte escapes are the spaces U+00A0, U+3000, U+2003 and U+200A, which must
  // trim and split like ASCII ones.
  const Case cases[] = {
      {R"("C:\Program Files\Foo\foo.exe" /background)", R"(C:\Program Files\Foo\foo.exe)"},
      {R"(C:\Program Files\Foo\foo.exe /min)", R"(C:\Program Files\Foo\foo.exe)"},
      {R"(C:\Tools\App.EXE --tray)", R"(C:\Tools\App.EXE)"},
      {"C:\\Caf\xC3\xA9\\App.Exe -x", "C:\\Caf\xC3\xA9\\App.Exe"},
      {R"(C:\Dir.exe\run.bat)", R"(C:\Dir.exe)"},
      {R"(pythonw C:\scripts\tray.py)", "pythonw"},
      {R"("C:\Unclosed\app.exe -x)", R"(C:\Unclosed\app.exe -x)"},
      {R"(""  C:\x.exe)", ""},
      {" \t\"C:\\a b\\c.exe\"  ", R"(C:\a b\c.exe)"},
      {"\xC2\xA0" R"(C:\x\y.cmd)" "\xE3\x80\x80" "arg", R"(C:\x\y.cmd)"},
      {"\xE2\x80\x83tool\xE2\x80\x8A--flag", "tool"},
      {"", ""},
      {" \r\n\t", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(startup_program_path(c.command), c.path) << c.command;
}

TEST(StartupPublisher, IsTheNameOfTheFolderHoldingTheProgram) {
  struct Case {
    std::string_view path;
    std::string_view publisher;
  };
  // Empty and "." components vanish, so "C:\Foo\.\foo.exe" still gives "Foo". A drive or a server
  // and share is a prefix, not a folder, so a program directly below it has no publisher.
  const Case cases[] = {
      {R"(C:\Program Files\Foo\foo.exe)", "Foo"},
      {"C:/Tools/Bar/bar.exe", "Bar"},
      {R"(C:\Mixed/Sep\x.exe)", "Sep"},
      {R"(C:\Foo\\foo.exe)", "Foo"},
      {R"(C:\Foo\.\foo.exe)", "Foo"},
      {R"(Apps\tool.exe)", "Apps"},
      {"C:\\Caf\xC3\xA9\\x.exe", "Caf\xC3\xA9"},
      {R"(\\server\share\Team\foo.exe)", "Team"},
      {R"(C:\foo.exe)", "Unknown publisher"},
      {"C:foo.exe", "Unknown publisher"},
      {"foo.exe", "Unknown publisher"},
      {"pythonw", "Unknown publisher"},
      {"", "Unknown publisher"},
      {R"(\foo.exe)", "Unknown publisher"},
      {R"(\\server\share\foo.exe)", "Unknown publisher"},
      {R"(C:\Foo\..\foo.exe)", "Unknown publisher"},
  };
  for (const auto& c : cases) EXPECT_EQ(publisher_from_path(c.path), c.publisher) << c.path;
}

TEST(StartupCatalog, FirstMatchingRowInCatalogOrderWins) {
  struct Case {
    std::string_view name;
    std::string_view command;
    std::string_view fragment;
  };
  // An empty fragment means that no row matches. The rows holding both "nvidia" and "steam" expect
  // the latter because it stands earlier in the catalog. A capital sigma before "TEAM" must not
  // pass for an "s", and U+0130 leaves a combining dot that breaks up "nvidia". That literal is
  // split because "D" would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"OneDrive", R"(C:\anything\else.exe)", "onedrive"},
      {"ONEDRIVE", "", "onedrive"},
      {"GameHelper", R"(C:\Program Files\NVIDIA\Steam\helper.exe)", "steam"},
      {"Nvidia Steam Bridge", "", "steam"},
      {"Updater", R"("C:\Program Files (x86)\Common Files\Adobe\ARM\1.0\AdobeARM.exe")", "adobe"},
      {"Google Drive", "", "google drive"},
      {"sync", R"(C:\Program Files\Google\Drive File Stream\launch.bat)", ""},
      {"NvContainer", "", "nvcontainer"},
      {"Slac\xE2\x84\xAA", "", "slack"},
      {"\xCE\xA3TEAM", "", ""},
      {"NV\xC4\xB0" "DIA", "", ""},
      {"Team", "", ""},
  };
  for (const auto& c : cases) {
    const CatalogRow* row = find_catalog_row(catalog_match_text(c.name, c.command));
    EXPECT_EQ(row ? row->fragment : "", c.fragment) << c.name;
  }
  // This count has to change together with the catalog.
  EXPECT_EQ(startup_catalog().size(), 17u);
  EXPECT_EQ(catalog_match_text("Ab", "C:\\X"), "ab c:\\x");
  EXPECT_EQ(catalog_match_text("\xC4\xB0", "\xE2\x84\xAA"), "i\xCC\x87 k");
}

TEST(StartupEntry, KnownAppTakesTheCatalogRow) {
  // The program's folder is "me", so the expected publisher can only have come from the catalog
  // row.
  const auto app = startup_entry("hkcu", "OneDrive", R"("C:\Users\me\OneDrive.exe" /background)", false);
  EXPECT_EQ(app.id, "hkcu:OneDrive");
  EXPECT_EQ(app.name, "OneDrive");
  EXPECT_EQ(app.publisher, "Microsoft Corporation");
  EXPECT_EQ(app.impact, "medium");
  EXPECT_FALSE(app.enabled);
  EXPECT_EQ(app.explanation,
            "Keeps your files synced to the cloud. Only disable this if you don't use OneDrive — otherwise your "
            "files stop syncing until you open it manually.");
}

TEST(StartupEntry, UnknownAppGetsItsFolderAndTheDefaultExplanation) {
  const auto app = startup_entry("hklm32", "Foo Agent", R"("C:\Program Files\Foo\foo.exe" --quiet)", true);
  EXPECT_EQ(app.id, "hklm32:Foo Agent");
  EXPECT_EQ(app.publisher, "Foo");
  EXPECT_EQ(app.impact, "none");
  EXPECT_TRUE(app.enabled);
  // The sentence names the running system, so the expected text goes through on_this_system
  // instead of fixing one name.
  EXPECT_EQ(app.explanation,
            on_this_system("Starts automatically when you sign in to {system}. It runs \"C:\\Program Files\\Foo\\foo.exe\". "
                           "Turning it off doesn't uninstall anything — the program just won't launch by itself, and "
                           "you can turn it back on here anytime."));

  // An empty command yields an empty path, yet the entry must still have a publisher and a
  // complete sentence.
  const auto unreadable = startup_entry("hkcu", "Mystery", "", true);
  EXPECT_EQ(unreadable.publisher, "Unknown publisher");
  EXPECT_NE(unreadable.explanation.find("It runs \"\". Turning"), std::string::npos);
  // An empty name gives the id "hkcu:", which the switching code refuses.
  EXPECT_EQ(startup_entry("hkcu", "", "x.exe", true).id, "hkcu:");
}

TEST(StartupApproved, BitZeroOfTheFirstByteSwitchesOff) {
  using Bytes = std::vector<std::uint8_t>;
  // Neither the length nor the higher bits matter: 0x06 has two bits set but is even, so it counts
  // as on.
  EXPECT_TRUE(approved_value_disables(Bytes{0x03, 0, 0, 0}));
  EXPECT_TRUE(approved_value_disables(Bytes{0x01}));
  EXPECT_FALSE(approved_value_disables(Bytes{0x02, 0, 0, 0}));
  EXPECT_FALSE(approved_value_disables(Bytes{0x06}));
  EXPECT_FALSE(approved_value_disables(Bytes{}));
}

}  // namespace
}  // namespace orvane
