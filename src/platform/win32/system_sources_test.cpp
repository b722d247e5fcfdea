// Volumes and uptime against Windows' own calls (run under Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/os_version.h"
#include "platform/volumes.h"

namespace orvane {
namespace {

TEST(WindowsSources, VolumesAndUptime) {
  const auto volumes = list_volumes();
  ASSERT_FALSE(volumes.empty());
  for (const auto& v : volumes) {
    EXPECT_TRUE(v.mountPoint.ends_with(":\\")) << v.mountPoint;
    EXPECT_LE(v.availableBytes, v.totalBytes);
  }
  const std::uint64_t ticks = GetTickCount64() / 1000;
  EXPECT_LE(uptime_seconds() - ticks, 1u);
}

}  // namespace
}  // namespace orvane
