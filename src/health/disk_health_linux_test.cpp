// On Linux the disk health answer comes at once, without looking for powershell.exe.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "health/disk_health.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

TEST(DiskHealthLinux, AnswersUnknownWithoutStartingAnyChild) {
  // A powershell.exe first on PATH that leaves a mark if anything runs it.
  std::string pattern = (fs::temp_directory_path() / "orvane-path-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const fs::path mark = dir / "ran";
  const fs::path fake = dir / "powershell.exe";
  std::ofstream(fake) << "#!/bin/sh\ntouch '" << mark.string() << "'\necho '{\"Model\":\"X\",\"Status\":\"OK\"}'\n";
  fs::permissions(fake, fs::perms::owner_all);
  const char* before = getenv("PATH");
  const std::string saved = before ? before : "";
  setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

  const DiskHealth health = query_disk_health();

  setenv("PATH", saved.c_str(), 1);
  EXPECT_FALSE(fs::exists(mark));
  fs::remove_all(dir);
  EXPECT_EQ(health.status, "unknown");
  EXPECT_TRUE(health.disks.empty());
  EXPECT_NE(health.detail.find("Linux"), std::string::npos) << health.detail;
  EXPECT_EQ(health.detail.find("PowerShell"), std::string::npos) << health.detail;
  EXPECT_EQ(health.detail.find("Windows"), std::string::npos) << health.detail;
}

}  // namespace
}  // namespace orvane
