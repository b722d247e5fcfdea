/*
 * Checks the system readings at three levels: the raw memory, processor and process calls, the
 * filter that picks network adapters, and the commands that return the figures as JSON. Exact
 * values differ between machines, so the live readings are tested for bounds and for the presence
 * of this test process. The adapter filter works on rows built by hand and needs no real network
 * hardware.
 */
#include "platform/system_snapshot.h"

// Brings windows.h after winsock2.h, as the IP helper headers need.
#include "platform/win32/counted_interface.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/command_table.h"

namespace orvane {
namespace {

// Under Wine the process list holds Wine's own processes and I/O counters and link speeds
// read 0, so only what Windows itself guarantees is asserted here.
TEST(Win32SystemSnapshot, MemoryAndProcessorTimeAreRead) {
  const auto m = platform::read_memory();
  EXPECT_GT(m.totalBytes, 0u);
  EXPECT_GT(m.availableBytes, 0u);
  EXPECT_LE(m.availableBytes, m.totalBytes);
  const auto cpu = platform::read_cpu();
  EXPECT_GE(cpu.processors, 1u);
  EXPECT_GT(cpu.total, 0u);
  // Busy time is the total less the idle time, so it cannot exceed the total.
  EXPECT_LE(cpu.busy, cpu.total);
}

TEST(Win32Interfaces, OnlyConnectedAdaptersCountAndNeverTheirFilters) {
  // This base row passes the filter, so a rejected case can be blamed on its one change.
  const auto adapter = [] {
    MIB_IF_ROW2 row{};
    row.PhysicalAddressLength = 6;
    row.MediaConnectState = MediaConnectStateConnected;
    row.TransmitLinkSpeed = row.ReceiveLinkSpeed = 1'000'000'000;
    return row;
  };
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*change)(MIB_IF_ROW2&);
    bool counted;
  };
  const Case cases[] = {
      {"a connected adapter", [](MIB_IF_ROW2&) {}, true},
      {"its NDIS filter (same address, same counts)",
       [](MIB_IF_ROW2& r) { r.InterfaceAndOperStatusFlags.FilterInterface = TRUE; }, false},
      {"no physical address (loopback, tunnels)", [](MIB_IF_ROW2& r) { r.PhysicalAddressLength = 0; }, false},
      {"disconnected", [](MIB_IF_ROW2& r) { r.MediaConnectState = MediaConnectStateDisconnected; }, false},
      {"media state unknown", [](MIB_IF_ROW2& r) { r.MediaConnectState = MediaConnectStateUnknown; }, true},
      {"no link speed", [](MIB_IF_ROW2& r) { r.TransmitLinkSpeed = r.ReceiveLinkSpeed = 0; }, false},
      {"receive speed only", [](MIB_IF_ROW2& r) { r.TransmitLinkSpeed = 0; }, true},
  };
  for (const auto& c : cases) {
    // A fresh row each time keeps one case's change out of the next.
    MIB_IF_ROW2 row = adapter();
    c.change(row);
    EXPECT_EQ(platform::is_counted_interface(row), c.counted) << c.what;
  }
}

TEST(Win32SystemSnapshot, ListsThisProcessWithItsImageName) {
  const auto cache = platform::make_process_cache();
  const auto list = platform::read_processes(*cache);
  const auto self = std::find_if(list.begin(), list.end(),
                                 [](const auto& p) { return p.pid == ::GetCurrentProcessId(); });
  // Stops here if the process is missing, since the lines below dereference the iterator.
  ASSERT_NE(self, list.end());
  std::string lower = self->name;
  // The case of the reported image name is not relied on. Taking unsigned char matters, because
  // tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_EQ(lower, "orvane_tests.exe");
  EXPECT_GT(self->workingSetBytes, 0u);
  EXPECT_GT(self->startTime, 0u);
}

TEST(Win32SystemSnapshot, CommandsAnswerFromTheRealSource) {
  Backend backend;
  // The metrics state is the one Backend member set here; the rest keep their defaults.
  backend.metrics.state = make_metrics_state();
  const auto metrics = run_command(backend, "get_metrics", "");
  ASSERT_TRUE(metrics && metrics->ok) << (metrics ? metrics->payload : "no reply");
  const auto m = nlohmann::json::parse(metrics->payload);
  EXPECT_GT(m["ram"]["totalMb"].get<double>(), 0.0);
  EXPECT_TRUE(m["gpu"].is_null());
  const auto processes = run_command(backend, "get_processes", "");
  ASSERT_TRUE(processes && processes->ok);
  const auto list = nlohmann::json::parse(processes->payload);
  // The list changes from run to run, so one matching entry is enough. Its network rate is 0
  // because read_processes fills in no network count.
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const auto& e) {
    return e["pid"] == ::GetCurrentProcessId() && e["status"] == "running" && e["netMbps"] == 0.0;
  }));
}

}  // namespace
}  // namespace orvane
