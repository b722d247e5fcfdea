// The temp estimate's walk against real folders, links and limits.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "health/temp_size.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A scratch folder removed with everything in it when the test ends.
struct ScratchDir {
  fs::path root;
  ScratchDir() {
    // Memory-backed when there is such a folder: hundreds of thousands of files come and go.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "orvane-walk-XXXXXX").string();
    root = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

// `count` files named <prefix><n> in `folder`, each of `size` bytes (sparse: nothing is written).
void make_files(const fs::path& folder, int count, off_t size = 0, const std::string& prefix = "f") {
  fs::create_directories(folder);
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dir, 0);
  for (int i = 0; i < count; ++i) {
    const int fd = openat(dir, (prefix + std::to_string(i)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    if (size > 0) {
      ASSERT_EQ(ftruncate(fd, size), 0);
    }
    close(fd);
  }
  close(dir);
}

std::vector<std::string> listing_order(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  while (const dirent* e = readdir(dir)) {
    if (std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..") names.emplace_back(e->d_name);
  }
  closedir(dir);
  return names;
}

TEST(TempWalk, FoldersBelowDepthTenAreCountedNotListed) {
  ScratchDir scratch;
  fs::path folder = scratch.root / "top";
  make_files(folder, 1, 3);
  for (int depth = 1; depth <= 11; ++depth) {
    folder /= "d" + std::to_string(depth);
    make_files(folder, 1, depth == 10 ? 5 : depth == 11 ? 700 : 0);
  }
  make_files(folder / "d12", 1, 9000);
  make_files(folder.parent_path() / "e11", 1, 800);

  WalkCounters counters;
  walk_folder_size((scratch.root / "top").string(), 0, counters);
  EXPECT_EQ(counters.bytes, 3u + 5u);  // nothing at or under depth 11
  EXPECT_EQ(counters.inaccessible, 2u);

  const auto estimate = estimate_temp_size({(scratch.root / "top").string()});
  EXPECT_EQ(estimate.status, "partial");
  EXPECT_EQ(estimate.bytes, 8u);
  EXPECT_EQ(estimate.locationsScanned, 1u);
  EXPECT_EQ(estimate.inaccessibleEntries, 2u);
  EXPECT_EQ(estimate.detail, "Estimated temporary/cache size; skipped 2 inaccessible item(s). No files were changed.");
}

// One growing folder covers the visit limit's edge and the flat-folder case.
TEST(TempWalk, VisitLimitSkipsOnlyFoldersEnteredAfterIt) {
  ScratchDir scratch;
  const fs::path top = scratch.root / "top";
  const fs::path big = top / "big";
  // The skip needs "big" listed before its sibling. Listing order is the file system's own
  // (hash order, creation order or its reverse), so try sibling names and creation orders
  // while both folders are still empty.
  fs::path later;
  for (int i = 0; i < 64 && later.empty(); ++i) {
    const fs::path candidate = top / ("later" + std::to_string(i));
    fs::create_directories(i % 2 ? candidate : big);
    fs::create_directories(i % 2 ? big : candidate);
    if (listing_order(top).front() == "big") {
      later = candidate;
    } else {
      fs::remove(candidate);
      fs::remove(big);
    }
  }
  ASSERT_FALSE(later.empty());
  make_files(big, 119'998, 1);
  make_files(later, 1, 1'000'000);

  // big, its 119,998 files and the sibling itself: 120,000 entries seen when the sibling is
  // entered, so it is still listed.
  auto estimate = estimate_temp_size({top.string()});
  EXPECT_EQ(estimate.status, "available");
  EXPECT_EQ(estimate.bytes, 119'998u + 1'000'000u);

  // One file more: 120,001 seen when the sibling is entered, so it counts as one skipped
  // item, while big itself is still listed to its end.
  make_files(big, 1, 1, "one-more");
  estimate = estimate_temp_size({top.string()});
  EXPECT_EQ(estimate.status, "partial");
  EXPECT_EQ(estimate.bytes, 119'999u);
  EXPECT_EQ(estimate.inaccessibleEntries, 1u);

  // A flat folder of 200,000 files is listed completely: the limit only stops entering folders.
  make_files(big, 80'001, 0, "flat");
  estimate = estimate_temp_size({big.string()});
  EXPECT_EQ(estimate.status, "available");
  EXPECT_EQ(estimate.bytes, 119'999u);
  EXPECT_EQ(estimate.inaccessibleEntries, 0u);
  EXPECT_EQ(estimate.detail,
            "Estimated temporary/cache size from readable Linux temp/cache locations. No files were changed.");
}

TEST(TempWalk, LinksAddNothingAndAreNeverFollowed) {
  ScratchDir scratch;
  const fs::path temp = scratch.root / "temp";
  make_files(temp, 1, 10);
  make_files(scratch.root / "large", 50, 1 << 20);
  fs::create_directory_symlink(scratch.root / "large", temp / "to-large");
  fs::create_symlink(scratch.root / "large" / "f0", temp / "to-file");
  fs::create_symlink(scratch.root / "missing", temp / "dangling");
  fs::create_directory_symlink(temp, temp / "loop");

  const auto estimate = estimate_temp_size({temp.string()});
  EXPECT_EQ(estimate.status, "available");
  EXPECT_EQ(estimate.bytes, 10u);
  EXPECT_EQ(estimate.locationsScanned, 1u);
}

TEST(TempWalk, CandidatesNamingOneFolderAreWalkedOnce) {
  ScratchDir scratch;
  const fs::path temp = scratch.root / "Temp";
  make_files(temp, 2, 100);
  fs::create_directory_symlink(temp, scratch.root / "alias");
  make_files(scratch.root, 1, 55, "file");

  const auto estimate = estimate_temp_size({temp.string(), (scratch.root / "alias").string(),
                                            (temp / ".").string(), (scratch.root / "file0").string(),
                                            (scratch.root / "missing").string()});
  EXPECT_EQ(estimate.status, "available");
  EXPECT_EQ(estimate.locationsScanned, 1u);
  EXPECT_EQ(estimate.bytes, 200u);
  EXPECT_EQ(estimate.inaccessibleEntries, 0u);

  // A second, distinct folder is a second location.
  make_files(scratch.root / "Cache", 1, 1);
  const auto two = estimate_temp_size({temp.string(), (scratch.root / "Cache").string()});
  EXPECT_EQ(two.locationsScanned, 2u);
  EXPECT_EQ(two.bytes, 201u);
}

TEST(TempWalk, AFolderInsideAnotherLocationIsCountedOnce) {
  ScratchDir scratch;
  const fs::path tmp = scratch.root / "tmp";
  const fs::path user = tmp / "user" / "1000";  // TMPDIR as pam_tmpdir sets it
  make_files(tmp, 1, 7);
  make_files(user, 2, 100);
  make_files(scratch.root / "tmp-other", 1, 1000);  // shares a prefix, not a parent

  for (const auto& candidates : std::vector<std::vector<std::string>>{
           {user.string(), tmp.string(), (scratch.root / "tmp-other").string()},
           {tmp.string(), user.string(), (scratch.root / "tmp-other").string()},
       }) {
    const auto estimate = estimate_temp_size(candidates);
    EXPECT_EQ(estimate.bytes, 1207u);
    EXPECT_EQ(estimate.locationsScanned, 2u);
    EXPECT_EQ(estimate.status, "available");
  }
}

TEST(TempWalk, NoReadableLocationIsUnknown) {
  ScratchDir scratch;
  make_files(scratch.root, 1, 1, "file");
  for (const auto& candidates : std::vector<std::vector<std::string>>{
           {}, {(scratch.root / "missing").string(), (scratch.root / "file0").string()}}) {
    const auto estimate = estimate_temp_size(candidates);
    EXPECT_EQ(estimate.status, "unknown");
    EXPECT_EQ(estimate.bytes, 0u);
    EXPECT_EQ(estimate.locationsScanned, 0u);
    EXPECT_EQ(estimate.inaccessibleEntries, 0u);
    EXPECT_EQ(estimate.detail, "No readable temporary/cache locations were found.");
  }
}

TEST(TempWalk, EveryUnlistableFolderCountsOnce) {
  ScratchDir scratch;
  WalkCounters counters;
  walk_folder_size((scratch.root / "gone").string(), 0, counters);
  walk_folder_size((scratch.root / "gone-too").string(), 3, counters);
  EXPECT_EQ(counters.inaccessible, 2u);
  EXPECT_EQ(counters.visited, 0u);

  // Counters stop at their largest value.
  make_files(scratch.root / "one", 1, 10);
  WalkCounters full{~0ull - 5, ~0u, 0};
  walk_folder_size((scratch.root / "one").string(), 0, full);
  walk_folder_size((scratch.root / "gone").string(), 0, full);
  EXPECT_EQ(full.bytes, ~0ull);
  EXPECT_EQ(full.inaccessible, ~0u);
  EXPECT_EQ(full.visited, 1u);
}

}  // namespace
}  // namespace orvane
