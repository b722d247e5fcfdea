#include "platform/system_snapshot.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(LinuxSystemSnapshot, MemoryMatchesTheKernelsPageCount) {
  const auto m = platform::read_memory();
  const auto pages = static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES));
  const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  EXPECT_EQ(m.totalBytes, pages * pageSize);
  EXPECT_GT(m.availableBytes, 0u);
  EXPECT_LE(m.availableBytes, m.totalBytes);
}

TEST(LinuxSystemSnapshot, CpuCountsEveryProcessorAndTimeMovesForward) {
  const auto before = platform::read_cpu();
  EXPECT_EQ(before.processors, static_cast<std::uint32_t>(::sysconf(_SC_NPROCESSORS_CONF)));
  EXPECT_GT(before.total, before.busy);
  const auto now = platform::read_cpu();
  EXPECT_GE(now.total, before.total);
  EXPECT_GE(now.busy, before.busy);
}

TEST(LinuxSystemSnapshot, ListsThisProcessByItsExecutablesName) {
  const auto list = platform::read_processes();
  const auto self = std::find_if(list.begin(), list.end(),
                                 [](const auto& p) { return p.pid == static_cast<std::uint32_t>(::getpid()); });
  ASSERT_NE(self, list.end());
  EXPECT_EQ(self->name, std::filesystem::read_symlink("/proc/self/exe").filename().string());
  EXPECT_GT(self->workingSetBytes, 0u);
  EXPECT_GT(self->startTime, 0u);
  EXPECT_TRUE(self->running);
  // Kernel threads have no executable: they go by the kernel's name.
  const auto kthreadd = std::find_if(list.begin(), list.end(), [](const auto& p) { return p.pid == 2; });
  if (kthreadd != list.end()) EXPECT_EQ(kthreadd->name, "kthreadd");
}

TEST(LinuxSystemSnapshot, CountsOnlyInterfacesWithADeviceThatAreUp) {
  for (const auto& i : platform::read_interfaces()) {
    EXPECT_NE(i.id, "lo");
    EXPECT_TRUE(std::filesystem::exists("/sys/class/net/" + i.id + "/device")) << i.id;
  }
}

}  // namespace
}  // namespace orvane
