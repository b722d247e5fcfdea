// Startup apps over real autostart folders: a temporary XDG_CONFIG_HOME and XDG_CONFIG_DIRS.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "commands/command_table.h"
#include "control/startup_apps.h"
#include "control/startup_switch.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder tree and points the XDG variables at it, so the code
// under test works on real files. The environment belongs to the whole process, so these tests
// cannot share it with others running at the same time.
class AutostartLinux : public ::testing::Test {
 protected:
  fs::path root;
  // Empty means the variable was not set at all, which TearDown restores by unsetting it rather
  // than by setting an empty value.
  std::optional<std::string> savedHome, savedDirs;

  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
    // literal.
    std::string pattern = (fs::temp_directory_path() / "orvane-xdg-XXXXXX").string();
    root = mkdtemp(pattern.data());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
      const char* value = std::getenv(name);
      (std::string_view(name) == "XDG_CONFIG_HOME" ? savedHome : savedDirs) =
          value ? std::optional<std::string>(value) : std::nullopt;
    }
    setenv("XDG_CONFIG_HOME", (root / "home").c_str(), 1);
    // The order is the precedence: vendor comes before etc, with a relative path between them.
    setenv("XDG_CONFIG_DIRS", ((root / "vendor").string() + ":relative:" + (root / "etc").string()).c_str(), 1);
  }
  void TearDown() override {
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
      value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    restore("XDG_CONFIG_HOME", savedHome);
    restore("XDG_CONFIG_DIRS", savedDirs);
    // Passing an error code keeps a failed cleanup from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the code under test reads it.
    std::ofstream(path) << text;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Folds each app into one string such as "xdg:tray.desktop Tray off", so a single comparison
  // covers ids, names, states and order.
  std::vector<std::string> listed() const {
    std::vector<std::string> out;
    for (const auto& app : list_startup_apps()) out.push_back(app.id + " " + app.name + (app.enabled ? " on" : " off"));
    return out;
  }
};

// Both system folders hold sync.desktop, and the name "Sync" rather than "Sync (etc)" shows that
// vendor won. The result is ordered by file name across the folders, and an entry that is switched
// off stays listed.
TEST_F(AutostartLinux, ListsUserAndSystemEntriesTheFirstFolderWinning) {
  write(root / "etc/autostart/sync.desktop", "[Desktop Entry]\nName=Sync (etc)\nExec=/usr/bin/sync-agent\n");
  write(root / "vendor/autostart/sync.desktop", "[Desktop Entry]\nName=Sync\nExec=/usr/bin/sync-agent\n");
  write(root / "etc/autostart/tray.desktop", "[Desktop Entry]\nName=Tray\nExec=tray\nX-GNOME-Autostart-enabled=false\n");
  write(root / "home/autostart/notes.desktop", "[Desktop Entry]\nName=Notes\nExec=notes\n");
  write(root / "home/autostart/readme.txt", "not an entry");
  write(root / "relative/autostart/ignored.desktop", "[Desktop Entry]\nName=Relative\nExec=x\n");
  EXPECT_EQ(listed(), (std::vector<std::string>{"xdg:notes.desktop Notes on", "xdg:sync.desktop Sync on",
                                                "xdg:tray.desktop Tray off"}));
}

TEST_F(AutostartLinux, LinkedEntriesAreReadAndAnUnreadableUserFileIsNeverReplaced) {
  write(root / "apps/chat.desktop", "[Desktop Entry]\nName=Chat\nExec=chat\n");
  fs::create_directories(root / "etc/autostart");
  fs::create_symlink(root / "apps/chat.desktop", root / "etc/autostart/chat.desktop");
  write(root / "etc/autostart/sync.desktop", "[Desktop Entry]\nName=Sync\nExec=sync-agent\n");
  fs::create_directories(root / "home/autostart");
  // A named pipe has the right file name but no stored text, and a plain blocking open for reading
  // would wait for a writer that never comes.
  ASSERT_EQ(mkfifo((root / "home/autostart/sync.desktop").c_str(), 0600), 0);
  // The system's sync.desktop is valid, yet it is not listed: the user's file of that name hides
  // it even though it cannot be read.
  EXPECT_EQ(listed(), (std::vector<std::string>{"xdg:chat.desktop Chat on"}));
  // Writing an override here would replace something of the user's that could not be read, so the
  // switch has to fail and leave the pipe in place.
  EXPECT_TRUE(failed(set_startup_app_enabled("xdg:sync.desktop", false)));
  EXPECT_TRUE(fs::is_fifo(root / "home/autostart/sync.desktop"));
}

TEST_F(AutostartLinux, SwitchingASystemEntryNeverTouchesTheSystemFile) {
  const std::string system = "[Desktop Entry]\nName=Sync\nExec=/usr/bin/sync-agent\n";
  write(root / "etc/autostart/sync.desktop", system);
  ASSERT_FALSE(failed(set_startup_app_enabled("xdg:sync.desktop", false)));
  // The override is a full copy of the system text with Hidden as the group's first key, so the
  // entry can still be listed by name from the user's file alone.
  EXPECT_EQ(read(root / "home/autostart/sync.desktop"), "[Desktop Entry]\nHidden=true\nName=Sync\nExec=/usr/bin/sync-agent\n");
  EXPECT_EQ(listed(), (std::vector<std::string>{"xdg:sync.desktop Sync off"}));

  ASSERT_FALSE(failed(set_startup_app_enabled("xdg:sync.desktop", true)));
  // The override differs from the system text only by Hidden=true, so switching on deletes it
  // instead of writing Hidden=false.
  EXPECT_FALSE(fs::exists(root / "home/autostart/sync.desktop"));
  EXPECT_EQ(listed(), (std::vector<std::string>{"xdg:sync.desktop Sync on"}));
  EXPECT_EQ(read(root / "etc/autostart/sync.desktop"), system);
  // Only the entry itself is left in the folder: no temporary file stays behind.
  EXPECT_TRUE(fs::is_empty(root / "home/autostart"));
}

// There is no system file behind this entry, so removing the user's file would lose it. Switching
// off and on therefore leaves a Hidden=false line, with the user's remark and arguments kept.
TEST_F(AutostartLinux, TheUsersOwnEntryIsEditedInPlaceAndKept) {
  const std::string own = "[Desktop Entry]\n# my own\nName=Notes\nExec=notes --tray\n";
  write(root / "home/autostart/notes.desktop", own);
  ASSERT_FALSE(failed(set_startup_app_enabled("xdg:notes.desktop", false)));
  ASSERT_FALSE(failed(set_startup_app_enabled("xdg:notes.desktop", true)));
  EXPECT_EQ(read(root / "home/autostart/notes.desktop"), "[Desktop Entry]\nHidden=false\n# my own\nName=Notes\nExec=notes --tray\n");
  EXPECT_EQ(listed(), (std::vector<std::string>{"xdg:notes.desktop Notes on"}));
}

TEST_F(AutostartLinux, AnUnwritableUserFolderIsAClearFailure) {
  write(root / "etc/autostart/sync.desktop", "[Desktop Entry]\nName=Sync\nExec=sync-agent\n");
  // A regular file in the folder's place blocks the write even for root, which permission bits
  // would not do.
  write(root / "home/autostart", "a file where the folder should be");
  const auto result = set_startup_app_enabled("xdg:sync.desktop", false);
  ASSERT_TRUE(failed(result));
  // Only the start of the message is fixed here; the whole text is printed if the check fails.
  EXPECT_TRUE(std::get<Failure>(result).message.starts_with("couldn't")) << std::get<Failure>(result).message;
  EXPECT_EQ(read(root / "home/autostart"), "a file where the folder should be");
}

// Follows one switch from JSON arguments to the override on disk and back out through the listing
// command.
TEST_F(AutostartLinux, TheCommandsListAndSwitchThroughTheTable) {
  write(root / "etc/autostart/tool.desktop", "[Desktop Entry]\nName=Tool\nExec=/usr/bin/tool\n");
  Backend backend;
  const auto switched = run_command(backend, "set_startup_app_enabled", R"({"id":"xdg:tool.desktop","enabled":false})");
  ASSERT_TRUE(switched);
  EXPECT_TRUE(switched->ok) << switched->payload;
  const auto listed = run_command(backend, "get_startup_apps", "");
  ASSERT_TRUE(listed);
  EXPECT_TRUE(listed->ok);
  // Searches the raw JSON, so the check also depends on id and name being written next to each
  // other in that order.
  EXPECT_NE(listed->payload.find(R"("id":"xdg:tool.desktop","name":"Tool")"), std::string::npos) << listed->payload;
  EXPECT_NE(listed->payload.find(R"("enabled":false)"), std::string::npos) << listed->payload;
  EXPECT_EQ(listed->payload.find("Windows"), std::string::npos) << listed->payload;
  // The id is well formed, but its source is not the one handled here, so the refusal quotes only
  // the part before the colon.
  const auto refused = run_command(backend, "set_startup_app_enabled", R"({"id":"hkcu:Tool","enabled":false})");
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->ok);
  EXPECT_EQ(refused->payload, "unknown startup source: hkcu");
}

}  // namespace
}  // namespace orvane
