// The registry-based health reads over an in-memory registry: the Video tree walk and the
// Defender, firewall and Windows Update checks.
#include <gtest/gtest.h>

#include "health/display_adapters.h"
#include "health/security_checks.h"
#include "platform/memory_registry.h"

namespace orvane {
namespace {

constexpr auto kMachine = RegistryRoot::local_machine;

// Writes the low byte first whatever the host's byte order, so 'A' becomes 0x41, 0x00. No
// terminator is added and embedded nulls are kept, so a caller decides exactly which bytes the
// registry value holds.
std::vector<std::uint8_t> utf16le(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return bytes;
}

// Builds a tree with two readable parents and one refused one, then checks the raw walk and the
// finished list separately. Usable adapters are mixed with keys that must be passed over.
TEST(VideoTree, DigitsOnlyAdapterKeysNamedAndDeduplicated) {
  MemoryRegistry memory;
  const std::u16string first = u"SYSTEM\\CurrentControlSet\\Control\\Video\\{AAAA}";
  const std::u16string second = u"SYSTEM\\CurrentControlSet\\Control\\Video\\{BBBB}";
  // The length is given because the text contains a null, which would otherwise end it after "
  // Intel UHD ". The expected name "Intel UHD" shows that the rest after the null is dropped and
  // the blanks are trimmed.
  memory.put_value(kMachine, first + u"\\0000", u"HardwareInformation.AdapterString", kRegBinary,
                   utf16le(std::u16string(u" Intel UHD \0rest", 16)));
  memory.put_text(kMachine, first + u"\\0000", u"ProviderName", u"Intel Corporation");
  // A one-byte adapter string is absent: the driver description is taken as read, blanks and all.
  memory.put_value(kMachine, first + u"\\0001", u"HardwareInformation.AdapterString", kRegBinary, {'A'});
  memory.put_text(kMachine, first + u"\\0001", u"DriverDesc", u" amd graphics ");
  // This key and the next two have a readable description, so it is their key names, which are not
  // digits throughout, that keep them out.
  memory.put_text(kMachine, first + u"\\Video", u"DriverDesc", u"Not an adapter");
  memory.put_text(kMachine, first + u"\\Settings", u"DriverDesc", u"Not an adapter either");
  memory.put_text(kMachine, first + u"\\0002x", u"DriverDesc", u"Digits and more");
  // The text starts with a null and is therefore empty. With the description below also unusable,
  // key 0003 has no name and yields no adapter.
  memory.put_value(kMachine, first + u"\\0003", u"HardwareInformation.AdapterString", kRegBinary,
                   utf16le(std::u16string(u"\0NVIDIA", 7)));
  memory.put_value(kMachine, first + u"\\0003", u"DriverDesc", kRegDword, {1, 0, 0, 0});  // wrong type: absent
  // The description is valid, so the refusal alone must keep this adapter out, and the walk must
  // still go on to the second parent.
  memory.put_text(kMachine, first + u"\\0004", u"DriverDesc", u"Refused");
  memory.refuse(kMachine, first + u"\\0004", RegistryRefusal::any_open);
  // The adapter string is accepted as a text value as well as a binary one. Its 10 characters are
  // the 9 of the name and a terminator.
  memory.put_value(kMachine, second + u"\\0000", u"HardwareInformation.AdapterString", kRegSz,
                   utf16le(std::u16string(u"INTEL UHD\0", 10)));
  // This provider must not show up in the finished list, because the first spelling of the name
  // brings its own.
  memory.put_text(kMachine, second + u"\\0000", u"ProviderName", u"Someone else");
  memory.put_text(kMachine, second + u"\\0001", u"DriverDesc", u"AMD Radeon");
  // A provider of blanks counts as none, so the vendor has to be found another way.
  memory.put_text(kMachine, second + u"\\0001", u"ProviderName", u"   ");
  memory.put_key(kMachine, u"SYSTEM\\CurrentControlSet\\Control\\Video\\{CCCC}");
  // Refusing a whole parent must not disturb the adapters already found under the others.
  memory.refuse(kMachine, u"SYSTEM\\CurrentControlSet\\Control\\Video\\{CCCC}", RegistryRefusal::any_open);

  const auto found = video_tree_adapters(memory.registry());
  std::vector<std::string> names;
  for (const auto& a : found) names.push_back(a.name);
  // The walk reports adapters in tree order and still holds both spellings of the Intel name;
  // removing duplicates is left to finish_adapters.
  EXPECT_EQ(names, (std::vector<std::string>{"Intel UHD", " amd graphics ", "INTEL UHD", "AMD Radeon"}));

  std::vector<std::string> finished;
  for (const auto& g : finish_adapters(found)) finished.push_back(g.name + "|" + g.vendor);
  // Names that differ just in case are merged and the first one wins, along with its provider.
  // Both AMD entries get their vendor without a usable provider, and the list comes out by name
  // instead of in tree order.
  EXPECT_EQ(finished, (std::vector<std::string>{" amd graphics |AMD", "AMD Radeon|AMD", "Intel UHD|Intel Corporation"}));
  // Handles must be closed on the refused and skipped paths too.
  EXPECT_EQ(memory.open_handles(), 0u);
}

// A tree that exists but cannot be opened has to look the same as one that is missing.
TEST(VideoTree, MissingTreeMeansNoAdapters) {
  MemoryRegistry memory;
  EXPECT_TRUE(video_tree_adapters(memory.registry()).empty());
  memory.put_key(kMachine, u"SYSTEM\\CurrentControlSet\\Control\\Video");
  memory.refuse(kMachine, u"SYSTEM\\CurrentControlSet\\Control\\Video", RegistryRefusal::any_open);
  EXPECT_TRUE(video_tree_adapters(memory.registry()).empty());
}

const std::u16string kDefender = u"SOFTWARE\\Microsoft\\Windows Defender\\Real-Time Protection";
const std::u16string kFirewall = u"SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy";

// The stored value is a "disable" switch, so 0 means protection is on and 1 means it is off.
TEST(SecurityReads, DefenderValueInEachEncoding) {
  // running selects a process list with or without the Defender process, which matters when the
  // value cannot be read.
  struct Case {
    std::uint32_t type;
    std::vector<std::uint8_t> data;
    bool running;
    const char* status;
    std::optional<bool> realTime;
  };
  // Numbers of four bytes are read in either byte order. Text, binary data and a three-byte number
  // are unreadable and leave realTime empty; the status is then "ok" if the process runs and
  // "unknown" if not.
  const std::vector<Case> cases = {
      {kRegDword, {0, 0, 0, 0}, false, "ok", true},
      {kRegDword, {1, 0, 0, 0}, false, "attention", false},
      {kRegDwordBigEndian, {0, 0, 0, 1}, false, "attention", false},
      {kRegDwordBigEndian, {0, 0, 0, 0}, false, "ok", true},
      {kRegSz, utf16le(std::u16string(u"0\0", 2)), true, "ok", std::nullopt},
      {kRegSz, utf16le(std::u16string(u"0\0", 2)), false, "unknown", std::nullopt},
      {kRegDword, {0, 0, 0}, true, "ok", std::nullopt},
      {kRegBinary, {0, 0, 0, 0}, false, "unknown", std::nullopt},
  };
  for (const auto& c : cases) {
    MemoryRegistry memory;
    memory.put_value(kMachine, kDefender, u"DisableRealtimeMonitoring", c.type, c.data);
    // The odd capitals check that case is ignored, and MsMpEngCP.exe that a name with the same
    // beginning is no match.
    const auto s = read_security_status(memory.registry(), c.running ? std::vector<std::string>{"msmpeng.EXE"}
                                                                     : std::vector<std::string>{"MsMpEngCP.exe"});
    EXPECT_EQ(s.status, c.status) << c.type;
    EXPECT_EQ(s.realTimeProtection, c.realTime) << c.type;
    EXPECT_EQ(memory.open_handles(), 0u);
  }
  // The stored 0 would give "ok", so "unknown" shows that the refusal was respected and no value
  // was assumed.
  MemoryRegistry refused;
  refused.put_value(kMachine, kDefender, u"DisableRealtimeMonitoring", kRegDword, {0, 0, 0, 0});
  refused.refuse(kMachine, kDefender, RegistryRefusal::any_open);
  EXPECT_EQ(read_security_status(refused.registry(), {}).status, "unknown");
}

// Adds profiles step by step, so that the count in the detail can be followed.
TEST(SecurityReads, FirewallProfiles) {
  MemoryRegistry memory;
  // With one profile present, the count is 1: the two missing ones stay empty and are not counted
  // as disabled.
  memory.put_value(kMachine, kFirewall + u"\\DomainProfile", u"EnableFirewall", kRegDword, {0, 0, 0, 0});
  auto f = read_firewall_status(memory.registry());
  EXPECT_EQ(f.status, "attention");
  EXPECT_EQ(f.detail, "1 readable Windows Firewall profile(s) appear disabled.");
  EXPECT_EQ(f.domainEnabled, false);
  EXPECT_EQ(f.privateEnabled, std::nullopt);

  // The private profile is stored under the key StandardProfile.
  memory.put_value(kMachine, kFirewall + u"\\StandardProfile", u"EnableFirewall", kRegDword, {0, 0, 0, 0});
  // The big-endian 2 must count as enabled, so a value other than 1 can also mean on. The count
  // therefore stops at 2.
  memory.put_value(kMachine, kFirewall + u"\\PublicProfile", u"EnableFirewall", kRegDwordBigEndian, {0, 0, 0, 2});
  f = read_firewall_status(memory.registry());
  EXPECT_EQ(f.detail, "2 readable Windows Firewall profile(s) appear disabled.");
  EXPECT_EQ(f.publicEnabled, true);

  MemoryRegistry on;
  for (const char16_t* p : {u"\\DomainProfile", u"\\StandardProfile", u"\\PublicProfile"}) {
    on.put_value(kMachine, kFirewall + p, u"EnableFirewall", kRegDword, {1, 0, 0, 0});
  }
  EXPECT_EQ(read_firewall_status(on.registry()).status, "ok");
  // With no profile to read the answer is "unknown", not "ok". The temporary registry lives until
  // the end of the full expression, long enough for the call.
  EXPECT_EQ(read_firewall_status(MemoryRegistry().registry()).status, "unknown");
  EXPECT_EQ(on.open_handles(), 0u);
}

// Each block starts from an empty registry, so a signal cannot carry over from the one before.
TEST(SecurityReads, UpdateSignals) {
  const std::u16string service = u"SYSTEM\\CurrentControlSet\\Services\\wuauserv";
  const std::u16string session = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
  {
    MemoryRegistry memory;
    // The presence of this value is the signal, even when its list is empty.
    memory.put_value(kMachine, session, u"PendingFileRenameOperations", kRegMultiSz, {});
    // A start type of 4 means a disabled service. Both problems are present here, and the detail
    // names the reboot signal.
    memory.put_value(kMachine, service, u"Start", kRegDword, {4, 0, 0, 0});
    const auto u = read_update_status(memory.registry());
    EXPECT_EQ(u.status, "attention");
    EXPECT_EQ(u.pendingReboot, true);
    EXPECT_EQ(u.serviceEnabled, false);
    EXPECT_EQ(u.detail, "Windows has update/reboot-pending registry signals.");
  }
  {
    MemoryRegistry memory;
    // The existence of this key is enough; it holds no value.
    memory.put_key(kMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\WindowsUpdate\\Auto Update\\RebootRequired");
    EXPECT_EQ(read_update_status(memory.registry()).pendingReboot, true);
  }
  {
    MemoryRegistry memory;
    // A second key whose existence alone signals a reboot, tested here without the first.
    memory.put_key(kMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Component Based Servicing\\RebootPending");
    memory.put_value(kMachine, service, u"Start", kRegDword, {2, 0, 0, 0});
    const auto u = read_update_status(memory.registry());
    EXPECT_EQ(u.pendingReboot, true);
    EXPECT_EQ(u.serviceEnabled, true);
  }
  {
    MemoryRegistry memory;
    memory.put_key(kMachine, session);  // the key alone is no signal
    memory.put_value(kMachine, service, u"Start", kRegDword, {3, 0, 0, 0});
    EXPECT_EQ(read_update_status(memory.registry()).status, "ok");
    // Replaces the start type 3, which counted as fine, so the disabled service is now the sole
    // cause of the changed detail.
    memory.put_value(kMachine, service, u"Start", kRegDword, {4, 0, 0, 0});
    EXPECT_EQ(read_update_status(memory.registry()).detail, "Windows Update service appears disabled.");
    EXPECT_EQ(memory.open_handles(), 0u);
  }
  // An empty registry gives no evidence either way, so the status is not "ok".
  EXPECT_EQ(read_update_status(MemoryRegistry().registry()).status, "unknown");
}

}  // namespace
}  // namespace orvane
