// The autostart folders under a temporary XDG_CONFIG_HOME and XDG_CONFIG_DIRS: every edit is
// seen at the next listing, and a listing after no change reads nothing again.
#include "platform/linux/kept_autostart_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  // Remembers the old value before overwriting it. An unset variable leaves saved_ empty, which
  // the destructor reads as a call to unset it again, so it does not end up set to "".
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    setenv(name, value.c_str(), 1);
  }
  // A copy would restore the variable a second time, and too early.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() { saved_ ? setenv(name_, saved_->c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> saved_;
};

// "name:user|system" per file, "-" for a text that is absent.
std::string summary(const std::vector<AutostartFile>& files) {
  std::string out;
  for (const auto& f : files) {
    out += f.name + ":" + f.userText.value_or("-") + "|" + f.systemText.value_or("-") + " ";
  }
  return out;
}

TEST(KeptAutostartFiles, EachEditIsSeenAtTheNextListingAndAQuietOneReadsNothing) {
  std::string pattern = (fs::temp_directory_path() / "orvane-autostart-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern, which is why pattern is not const.
  const fs::path root = mkdtemp(pattern.data());
  const ScopedEnv home("XDG_CONFIG_HOME", (root / "home").string());
  const ScopedEnv dirs("XDG_CONFIG_DIRS", (root / "etc").string());
  const auto put = [&](const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the next listing.
    std::ofstream(root / path) << text;
  };
  KeptAutostartFiles kept;
  // With the default of two seconds, files written just now would count as unsettled and the quiet
  // steps would read again.
  kept.answer.settle = {};
  // The steps build on each other, so their order matters: each `listed` is the state left by all
  // changes so far. Edits in place also change the length of the text, as from "N" to "N2", so the
  // size in the stamp differs even if the clock has not ticked. The step that adds readme.txt
  // reads again though the listing stays the same, because the folder's own stamp moved.
  const struct {
    const char* what;
    std::function<void()> change;
    bool read;
    std::string listed;
  } steps[] = {
      {"first listing, no folders yet", [] {}, true, ""},
      {"nothing changed", [] {}, false, ""},
      {"a system entry installed", [&] { put("etc/autostart/sync.desktop", "S"); }, true, "sync.desktop:-|S "},
      {"a new entry of the user's", [&] { put("home/autostart/notes.desktop", "N"); }, true,
       "notes.desktop:N|- sync.desktop:-|S "},
      {"nothing changed again", [] {}, false, "notes.desktop:N|- sync.desktop:-|S "},
      {"the user's entry edited in place", [&] { put("home/autostart/notes.desktop", "N2"); }, true,
       "notes.desktop:N2|- sync.desktop:-|S "},
      {"the system entry switched off through Orvane",
       [] { ASSERT_FALSE(failed(write_user_autostart_file("sync.desktop", "off"))); }, true,
       "notes.desktop:N2|- sync.desktop:off|S "},
      {"and on again", [] { ASSERT_FALSE(failed(remove_user_autostart_file("sync.desktop"))); }, true,
       "notes.desktop:N2|- sync.desktop:-|S "},
      {"a linked entry added",
       [&] {
         // The apps folder is not one that is listed, so the later edit of this file shows only
         // through the target stamped for the link.
         put("apps/chat.desktop", "C");
         fs::create_symlink(root / "apps/chat.desktop", root / "etc/autostart/chat.desktop");
       },
       true, "chat.desktop:-|C notes.desktop:N2|- sync.desktop:-|S "},
      {"the file behind the link edited", [&] { put("apps/chat.desktop", "C22"); }, true,
       "chat.desktop:-|C22 notes.desktop:N2|- sync.desktop:-|S "},
      {"a file that is no entry added", [&] { put("home/autostart/readme.txt", "R"); }, true,
       "chat.desktop:-|C22 notes.desktop:N2|- sync.desktop:-|S "},
      {"quiet at last", [] {}, false, "chat.desktop:-|C22 notes.desktop:N2|- sync.desktop:-|S "},
      {"the user's entry removed", [&] { fs::remove(root / "home/autostart/notes.desktop"); }, true,
       "chat.desktop:-|C22 sync.desktop:-|S "},
  };
  int reads = 0;
  for (const auto& step : steps) {
    step.change();
    const std::string listed = summary(kept_autostart_files(kept));
    reads += step.read ? 1 : 0;
    // The running total catches both a missed read and a needless one, even where the listing
    // would be right anyway.
    EXPECT_EQ(kept.answer.reads, reads) << step.what;
    EXPECT_EQ(listed, step.listed) << step.what;
  }
  {
    // Other folders to look in: what was kept of the old ones is not used.
    const ScopedEnv elsewhere("XDG_CONFIG_DIRS", (root / "vendor").string());
    // The vendor folder was never created and the user's folder holds only readme.txt by now, so
    // nothing is listed.
    EXPECT_EQ(summary(kept_autostart_files(kept)), "");
    EXPECT_EQ(kept.answer.reads, reads + 1);
  }
  std::error_code ignored;
  // The error_code overload does not throw on a file system error, so a failed clean-up does not
  // fail the test.
  fs::remove_all(root, ignored);
}

}  // namespace
}  // namespace orvane
