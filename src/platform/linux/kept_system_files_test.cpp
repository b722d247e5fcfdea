// What an analysis reads of the system's own files is read again only after a change: os-release
// under a scratch root, and the real mount table (a mount only where this test may mount).
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/linux/kept_mount_table.h"
#include "platform/linux/os_release.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A temporary folder that stands in for the root of the file system and is deleted with its
// contents when the test leaves the scope, also when it is skipped.
struct ScratchRoot {
  fs::path root;
  ScratchRoot() {
    std::string pattern = (fs::temp_directory_path() / "orvane-kept-XXXXXX").string();
    root = mkdtemp(pattern.data());
  }
  ~ScratchRoot() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // Creates the parent folders as needed and replaces a file that is already there; the stream is
  // closed on return, so the next stamp sees the whole text.
  void file(const std::string& path, const std::string& text) const {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }
};

TEST(KeptSystemFiles, OsReleaseIsReadAgainExactlyWhenItChanged) {
  ScratchRoot t;
  t.file("usr/lib/os-release", "PRETTY_NAME=\"Debian 12\"\n");
  platform::StampedAnswer<std::optional<std::string>> kept;
  // No settling time: the files are only moments old at each step and would otherwise never count
  // as current.
  kept.settle = {};
  const struct {
    const char* what;
    std::function<void()> change;
    bool read;
    std::optional<std::string> name;
  } steps[] = {
      {"first poll", [] {}, true, "Debian 12"},
      {"nothing changed", [] {}, false, "Debian 12"},
      {"the vendor file upgraded in place", [&] { t.file("usr/lib/os-release", "PRETTY_NAME=\"Debian 13.1\"\n"); },
       true, "Debian 13.1"},
      {"nothing changed again", [] {}, false, "Debian 13.1"},
      {"an /etc file now takes precedence", [&] { t.file("etc/os-release", "PRETTY_NAME=Local\n"); }, true, "Local"},
      {"its link to the vendor file replaces it",
       [&] {
         // The file has to go first, since create_symlink fails on a name that exists. The link's
         // target is relative to etc, so it resolves inside the scratch root and not to the real
         // system's file.
         fs::remove(t.root / "etc/os-release");
         fs::create_symlink("../usr/lib/os-release", t.root / "etc/os-release");
       },
       true, "Debian 13.1"},
      {"the file behind the link replaced",
       [&] {
         // The link itself stays untouched here; only the stamp of its target can show the change.
         fs::remove(t.root / "usr/lib/os-release");
         t.file("usr/lib/os-release", "PRETTY_NAME=\"Debian 14 (testing)\"\n");
       },
       true, "Debian 14 (testing)"},
      {"both gone",
       [&] {
         // Finding no name is an answer that is kept as well: the outer optional in StampedAnswer
         // is set while the inner one is empty, so the step after this reads nothing.
         fs::remove_all(t.root / "etc");
         fs::remove_all(t.root / "usr");
       },
       true, std::nullopt},
      {"still none", [] {}, false, std::nullopt},
  };
  int reads = 0;
  for (const auto& step : steps) {
    step.change();
    const auto name = pretty_name_under(t.root.string(), kept);
    reads += step.read ? 1 : 0;
    EXPECT_EQ(kept.reads, reads) << step.what;
    EXPECT_EQ(name, step.name) << step.what;
  }
}

bool lists_mount_point(const std::vector<MountEntry>& table, const fs::path& point) {
  return std::any_of(table.begin(), table.end(), [&](const MountEntry& m) { return m.mountPoint == point.string(); });
}

TEST(KeptSystemFiles, TheMountTableIsReadAgainOnlyWhenAMountComesOrGoes) {
  KeptMountTable table;
  bool reread = false;
  // A copy, since current returns a reference to the vector that a later call may refill.
  const auto first = table.current(&reread);
  EXPECT_TRUE(reread);
  EXPECT_TRUE(lists_mount_point(first, "/proc") || lists_mount_point(first, "/"));
  table.current(&reread);
  // reread tells only of the latest call, so the count below is what covers both quiet ones.
  table.current(&reread);
  EXPECT_FALSE(reread);
  EXPECT_EQ(table.reads(), 1);

  ScratchRoot t;
  const fs::path point = t.root / "mnt";
  fs::create_directories(point);
  // Mounting needs privileges that a test run often lacks; the checks above have already run by
  // then.
  if (::mount("orvane-test", point.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") != 0) {
    GTEST_SKIP() << "this process may not mount (errno " << errno << "): a new mount is not tried";
  }
  // Both results are stored before the unmount and checked after it, so the mount is detached
  // before ScratchRoot deletes the folder. reread is copied because the next call overwrites it.
  const bool mounted = lists_mount_point(table.current(&reread), point);
  const bool sawMount = reread;
  ::umount2(point.c_str(), MNT_DETACH);
  EXPECT_TRUE(sawMount);
  EXPECT_TRUE(mounted);
  EXPECT_FALSE(lists_mount_point(table.current(&reread), point));
  EXPECT_TRUE(reread);
  table.current(&reread);
  EXPECT_FALSE(reread);
  // One read for the first call, one after the mount and one after the unmount.
  EXPECT_EQ(table.reads(), 3);
}

}  // namespace
}  // namespace orvane
