// Volumes, uptime and the OS name against the machine's own accounts of them.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "platform/os_version.h"
#include "platform/volumes.h"

namespace orvane {
namespace {

TEST(SystemFacts, UptimeMatchesProcUptime) {
  double proc = 0;
  std::ifstream("/proc/uptime") >> proc;
  const auto ours = static_cast<double>(uptime_seconds());
  // /proc/uptime is read first, so ours may be slightly later; the margins also allow for a count
  // cut to whole seconds.
  EXPECT_GE(ours, proc - 1);
  EXPECT_LE(ours, proc + 2);
}

TEST(SystemFacts, OsNameIsPrettyNameAndBuildIsTheKernelRelease) {
  const auto version = read_os_version();
  utsname u;
  ASSERT_EQ(uname(&u), 0);
  EXPECT_EQ(version.build, std::string(u.release));
  std::ifstream in("/etc/os-release");
  std::string line, pretty;
  while (std::getline(in, line)) {
    // The prefix is 13 characters and the closing quote one more: PRETTY_NAME="Debian" has 20, so
    // 6 are taken from position 13. An unquoted value leaves pretty empty and the name unchecked.
    if (line.starts_with("PRETTY_NAME=\"")) pretty = line.substr(13, line.size() - 14);
  }
  if (!pretty.empty()) {
    EXPECT_EQ(version.name, pretty);
  }
}

TEST(SystemFacts, VolumesAreMountedBlockDevicesEachOnce) {
  std::set<dev_t> devices;
  for (const auto& v : list_volumes()) {
    struct stat st;
    ASSERT_EQ(stat(v.mountPoint.c_str(), &st), 0) << v.mountPoint;
    // insert reports false for a device already in the set, so one volume listed at two mount
    // points fails here.
    EXPECT_TRUE(devices.insert(st.st_dev).second) << v.mountPoint;
    struct statvfs fs;
    ASSERT_EQ(statvfs(v.mountPoint.c_str(), &fs), 0);
    // f_blocks counts units of f_frsize, not f_bsize.
    EXPECT_EQ(v.totalBytes, static_cast<std::uint64_t>(fs.f_blocks) * fs.f_frsize) << v.mountPoint;
    EXPECT_LE(v.availableBytes, v.totalBytes);
  }
}

}  // namespace
}  // namespace orvane
