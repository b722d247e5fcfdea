// The temp walk against Windows' own directory calls (run under Wine).
#include "health/temp_size.h"

#include <windows.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/directory.h"
#include "platform/win32/wide_text.h"

namespace orvane {
namespace {

// A scratch folder under the process's temp folder, removed when the test ends.
struct Scratch {
  std::string root;
  Scratch() {
    wchar_t base[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, base);
    // The process id keeps test processes running side by side out of each other's folder.
    root = join_path(narrow(base), "orvane-walk-" + std::to_string(GetCurrentProcessId()));
    CreateDirectoryW(widen(root).c_str(), nullptr);
  }
  ~Scratch() { remove(root); }
  // Empties the folder depth first, because RemoveDirectoryW refuses a folder that still has
  // content.
  static void remove(const std::string& folder) {
    list_directory(folder, [&](const DirectoryEntry& e) {
      const std::string path = join_path(folder, e.name);
      if (e.directory) {
        remove(path);
      } else {
        DeleteFileW(widen(path).c_str());
      }
    });
    RemoveDirectoryW(widen(folder).c_str());
  }
  // Creates a single level, so the parent must exist already. The path is returned whether or not
  // the call succeeds.
  std::string folder(const std::string& relative) const {
    const std::string path = join_path(root, relative);
    CreateDirectoryW(widen(path).c_str(), nullptr);
    return path;
  }
  // Binary mode and a fill of plain x characters make the size on disk exactly the one asked for.
  void file(const std::string& folder, const std::string& name, std::size_t size) const {
    std::ofstream(std::filesystem::path(widen(join_path(folder, name))), std::ios::binary) << std::string(size, 'x');
  }
};

TEST(WindowsSources, TempWalkCountsFilesOnceForOneFolderInAnyLetterCase) {
  Scratch scratch;
  const std::string temp = scratch.folder("Temp");
  scratch.file(temp, "a.tmp", 100);
  std::string nested = temp;
  for (int depth = 1; depth <= 11; ++depth) {
    nested = join_path(nested, "d" + std::to_string(depth));
    CreateDirectoryW(widen(nested).c_str(), nullptr);
    // The folder at depth 10 is still listed and adds 7 bytes. The one at depth 11 is not, so its
    // 1000 bytes stay out and it counts as one inaccessible item.
    scratch.file(nested, "f", depth == 10 ? 7 : depth == 11 ? 1000 : 0);
  }
  std::string upper = temp;
  // Uppercases ASCII letters only, which gives a second spelling of the same folder on Windows.
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  scratch.file(scratch.root, "not-a-folder", 5);

  // Four candidates leave one location: the uppercase spelling is a duplicate, one path is a file
  // and one does not exist. The bytes are 100 + 7 = 107.
  const auto estimate = estimate_temp_size({temp, upper, join_path(scratch.root, "not-a-folder"),
                                            join_path(scratch.root, "missing")});
  EXPECT_EQ(estimate.locationsScanned, 1u);
  EXPECT_EQ(estimate.bytes, 107u);
  EXPECT_EQ(estimate.inaccessibleEntries, 1u);
  EXPECT_EQ(estimate.status, "partial");

  // Checks the reason for the single location directly: both spellings end in the same key.
  const auto canonical = canonical_path(upper);
  ASSERT_TRUE(canonical);
  EXPECT_EQ(path_key(*canonical), path_key(*canonical_path(temp)));
}

}  // namespace
}  // namespace orvane
