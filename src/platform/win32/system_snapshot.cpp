#include "platform/system_snapshot.h"

// First: the IP helper headers need winsock2.h before windows.h.
#include "platform/win32/counted_interface.h"

#include <winternl.h>

#include <memory>
#include <string>

#include "base/utf.h"

namespace orvane::platform {

namespace {

std::uint64_t ticks(const FILETIME& t) {
  return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

std::uint64_t ticks(const LARGE_INTEGER& t) { return static_cast<std::uint64_t>(t.QuadPart); }

constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

// One SystemProcessInformation snapshot: every process with image name, times, working set
// and I/O transfer counts in a single call, with no per-process handle to open (and Wine's
// GetProcessTimes answers the caller's own times for any other process).
std::unique_ptr<std::byte[]> query_process_snapshot() {
  ULONG size = 512 * 1024;
  for (int attempt = 0; attempt < 8; ++attempt) {
    auto buffer = std::make_unique<std::byte[]>(size);
    ULONG needed = 0;
    const NTSTATUS status = ::NtQuerySystemInformation(SystemProcessInformation, buffer.get(), size, &needed);
    if (status == kInfoLengthMismatch) {
      // The list may grow between calls: leave room for more processes.
      size = (needed > size ? needed : size * 2) + 64 * 1024;
      continue;
    }
    if (status < 0) return nullptr;
    return buffer;
  }
  return nullptr;
}

}  // namespace

MemoryReading read_memory() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status)) return {};
  return {status.ullTotalPhys, status.ullAvailPhys};
}

CpuReading read_cpu() {
  FILETIME idle, kernel, user;
  CpuReading cpu;
  cpu.processors = ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  if (!::GetSystemTimes(&idle, &kernel, &user)) return cpu;
  // Kernel time includes the idle time.
  cpu.total = ticks(kernel) + ticks(user);
  cpu.busy = cpu.total >= ticks(idle) ? cpu.total - ticks(idle) : 0;
  return cpu;
}

// One system call lists every process with all its figures: nothing is worth keeping.
struct ProcessCache {};

void ProcessCacheDeleter::operator()(ProcessCache* cache) const { delete cache; }

ProcessCachePtr make_process_cache() { return ProcessCachePtr(new ProcessCache); }

std::vector<ProcessReading> read_processes(ProcessCache&) {
  std::vector<ProcessReading> out;
  const auto snapshot = query_process_snapshot();
  if (!snapshot) return out;
  const std::byte* at = snapshot.get();
  for (;;) {
    const auto* info = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(at);
    ProcessReading p;
    p.pid = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(info->UniqueProcessId));
    p.startTime = ticks(info->CreateTime);
    if (info->ImageName.Buffer && info->ImageName.Length > 0) {
      p.name = utf16_to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(info->ImageName.Buffer),
                                                 info->ImageName.Length / sizeof(WCHAR)));
    }
    if (p.pid == 0) {
      // The idle process has no image; its "time" is the processors' idle time, not work.
      p.name = "System Idle Process";
    } else {
      p.cpuTime = ticks(info->KernelTime) + ticks(info->UserTime);
    }
    p.workingSetBytes = info->VirtualMemoryCounters.WorkingSetSize;
    p.readBytes = info->IoCounters.ReadTransferCount;
    p.writtenBytes = info->IoCounters.WriteTransferCount;
    p.running = true;
    out.push_back(std::move(p));
    if (info->NextEntryOffset == 0) break;
    at += info->NextEntryOffset;
  }
  return out;
}

std::vector<InterfaceReading> read_interfaces() {
  std::vector<InterfaceReading> out;
  MIB_IF_TABLE2* table = nullptr;
  if (::GetIfTable2(&table) != NO_ERROR || !table) return out;
  for (ULONG i = 0; i < table->NumEntries; ++i) {
    const MIB_IF_ROW2& row = table->Table[i];
    if (!is_counted_interface(row)) continue;
    out.push_back({std::to_string(row.InterfaceLuid.Value), row.InOctets, row.OutOctets});
  }
  ::FreeMibTable(table);
  return out;
}

}  // namespace orvane::platform
