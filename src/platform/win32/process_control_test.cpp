/*
 * Runs the process control functions against real cmd.exe children and this test process itself.
 * Each test that needs a child starts its own WaitingChild, whose destructor ends whatever is
 * left, so a failed assertion leaves no process behind. Exit codes tell who ended a child: 1 comes
 * from terminate_process, 0 from the not-found test, 2 from the destructor.
 */
#include "platform/process_control.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/waiting_child.h"

namespace orvane::platform {
namespace {

// Wine lets go of an ended process's id a moment after our last handle closes; poll without
// ever asking to terminate whatever holds that id.
bool id_is_released(DWORD pid) {
  // At most 500 tries with 10 ms between them, so about five seconds.
  for (int attempt = 0; attempt < 500; ++attempt) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    // Another error, such as access denied, means the id still names a process.
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    CloseHandle(process);
    Sleep(10);
  }
  return false;
}

TEST(TerminateProcessWindows, EndsAChildWithExitCodeOne) {
  WaitingChild child;
  ASSERT_TRUE(child.started());
  // A wait of 0 polls: the child must still be running, or the later checks would prove nothing.
  ASSERT_EQ(child.exit_code(0), STILL_ACTIVE);
  auto opened = open_process(child.info.dwProcessId);
  ASSERT_TRUE(std::holds_alternative<ProcessHandle>(opened));
  const auto& handle = std::get<ProcessHandle>(opened);
  EXPECT_TRUE(still_running(handle));
  EXPECT_EQ(terminate_process(handle), std::nullopt);
  EXPECT_FALSE(still_running(handle));
  EXPECT_EQ(child.exit_code(10000), 1u);
}

TEST(TerminateProcessWindows, AChildDescendsFromThisProcess) {
  WaitingChild child;
  ASSERT_TRUE(child.started());
  EXPECT_TRUE(descends_from_self(child.info.dwProcessId));
  // The walk starts at the parent, so a process does not count as its own descendant.
  EXPECT_FALSE(descends_from_self(GetCurrentProcessId()));
}

TEST(TerminateProcessWindows, AnIdOfNoProcessIsNotFoundThroughInvalidParameter) {
  WaitingChild child;
  ASSERT_TRUE(child.started());
  const DWORD pid = child.info.dwProcessId;
  // Ended directly through the child's own handle, so open_process is the one call under test.
  TerminateProcess(child.info.hProcess, 0);
  ASSERT_EQ(child.exit_code(10000), 0u);
  child.close();  // with no handle left, the id names nothing
  ASSERT_TRUE(id_is_released(pid));
  for (const std::uint32_t gone : {static_cast<std::uint32_t>(pid), 0xFFFFFFF0u}) {
    const auto opened = open_process(gone);
    ASSERT_TRUE(std::holds_alternative<KillError>(opened)) << gone;
    const auto& error = std::get<KillError>(opened);
    EXPECT_EQ(error.step, KillStep::open) << gone;
    EXPECT_EQ(error.fault, KillFault::not_found) << gone;
    EXPECT_EQ(error.code, static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER)) << gone;
  }
}

TEST(OwnIdentityWindows, IsThisProcessAndItsExecutable) {
  EXPECT_EQ(own_process_id(), GetCurrentProcessId());
  EXPECT_EQ(own_executable_name(), "orvane_tests.exe");
  EXPECT_FALSE(is_os_process(4));
}

}  // namespace
}  // namespace orvane::platform
