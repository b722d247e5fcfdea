// The health checks against Wine's real registry: values are written under HKLM, read back
// through the checks, and the registry is restored afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include "health/health_warnings.h"
#include "health/security_checks.h"
#include "platform/os_version.h"
#include "platform/registry.h"

namespace orvane {
namespace {

constexpr auto kMachine = RegistryRoot::local_machine;

// wchar_t has 16 bits on Windows, so the characters can be passed on without conversion. The
// pointer is valid only while the given string lives.
const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// Sets one HKLM value for the length of a test, putting back what was there before.
class TemporaryValue {
 public:
  // Records the earlier state first and then writes the test value. Objects on the same key are
  // destroyed in reverse order, so each puts back what it found.
  TemporaryValue(std::u16string path, std::u16string name, std::uint32_t type, std::vector<std::uint8_t> data)
      : path_(std::move(path)), name_(std::move(name)) {
    HKEY probe;
    // This has to be asked before create_key, after which the key exists in any case and the
    // destructor could not tell whether to remove it.
    keyExisted_ = RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(path_), 0, KEY_READ, &probe) == ERROR_SUCCESS;
    if (keyExisted_) RegCloseKey(probe);
    auto key = create_key(Registry{}, kMachine, path_, kKeyAllAccess);
    EXPECT_TRUE(key.ok());
    // The old value must be read before set_value overwrites it.
    if (auto old = query_value(key.value, name_); old.ok()) before_ = old.value;
    EXPECT_EQ(set_value(key.value, name_, type, data), kErrorSuccess);
  }
  ~TemporaryValue() {
    // The key was made for the test, so it is removed along with its contents and there is no
    // single value to restore.
    if (!keyExisted_) {
      RegDeleteTreeW(HKEY_LOCAL_MACHINE, wide(path_));
      RegDeleteKeyW(HKEY_LOCAL_MACHINE, wide(path_));
      return;
    }
    auto key = open_key(Registry{}, kMachine, path_, kKeyAllAccess);
    // In a key that was there before, just this one value is touched: it gets its old type and
    // data back, or is deleted if it did not exist.
    if (before_) {
      set_value(key.value, name_, before_->type, before_->data);
    } else {
      RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, wide(path_), wide(name_));
    }
  }

 private:
  std::u16string path_, name_;
  bool keyExisted_ = false;
  // Empty when the value did not exist before the test.
  std::optional<RegistryValue> before_;
};

// Lowest byte first, as a plain DWORD value is stored: dword(4) gives 4, 0, 0, 0.
std::vector<std::uint8_t> dword(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

const std::u16string kFirewall = u"SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy";

// The process list is empty, so the result can come from the stored big-endian 1 alone.
TEST(WineRegistry, DefenderValueBigEndian) {
  TemporaryValue v(u"SOFTWARE\\Microsoft\\Windows Defender\\Real-Time Protection", u"DisableRealtimeMonitoring",
                   kRegDwordBigEndian, {0, 0, 0, 1});
  const auto s = read_security_status(Registry{}, {});
  EXPECT_EQ(s.status, "attention");
  EXPECT_EQ(s.realTimeProtection, false);
}

// The four bytes are the character '0' and a terminator in UTF-16. Although it looks like a zero,
// text is not taken as a number, so "ok" comes from the running process and the protection state
// stays empty.
TEST(WineRegistry, DefenderValueAsTextIsUnreadable) {
  TemporaryValue v(u"SOFTWARE\\Microsoft\\Windows Defender\\Real-Time Protection", u"DisableRealtimeMonitoring",
                   kRegSz, {'0', 0, 0, 0});
  const auto s = read_security_status(Registry{}, {"MsMpEng.exe"});
  EXPECT_EQ(s.status, "ok");
  EXPECT_EQ(s.realTimeProtection, std::nullopt);
}

// Two profiles are off and the standard one, reported as private, is on, which gives the count of
// 2.
TEST(WineRegistry, FirewallProfiles) {
  TemporaryValue domain(kFirewall + u"\\DomainProfile", u"EnableFirewall", kRegDword, dword(0));
  TemporaryValue standard(kFirewall + u"\\StandardProfile", u"EnableFirewall", kRegDword, dword(1));
  TemporaryValue publicProfile(kFirewall + u"\\PublicProfile", u"EnableFirewall", kRegDword, dword(0));
  const auto f = read_firewall_status(Registry{});
  EXPECT_EQ(f.status, "attention");
  EXPECT_EQ(f.detail, "2 readable Windows Firewall profile(s) appear disabled.");
  EXPECT_EQ(f.privateEnabled, true);
}

// Checks that a list without data still counts as present after a trip through the real registry,
// and that the reboot signal takes the detail over the disabled service.
TEST(WineRegistry, EmptyPendingRenameListAndDisabledService) {
  TemporaryValue rename(u"SYSTEM\\CurrentControlSet\\Control\\Session Manager", u"PendingFileRenameOperations",
                        kRegMultiSz, {});
  TemporaryValue start(u"SYSTEM\\CurrentControlSet\\Services\\wuauserv", u"Start", kRegDword, dword(4));
  const auto u = read_update_status(Registry{});
  EXPECT_EQ(u.status, "attention");
  EXPECT_EQ(u.pendingReboot, true);
  EXPECT_EQ(u.serviceEnabled, false);
  EXPECT_EQ(u.detail, "Windows has update/reboot-pending registry signals.");
}

TEST(WineRegistry, ProductNameOfWindowsElevenBuilds) {
  const std::u16string current = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  // Adds the two zero bytes that terminate a registry text, unlike the data of the pending list
  // above.
  const auto text = [](std::u16string_view s) {
    std::vector<std::uint8_t> bytes;
    for (char16_t c : s) {
      bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
  };
  // Declared outside the block so that the same product name holds for both builds.
  TemporaryValue name(current, u"ProductName", kRegSz, text(u"Windows 10 Pro"));
  {
    // The block ends this value's life, so the original build number is back before the next
    // object records it.
    TemporaryValue build(current, u"CurrentBuildNumber", kRegSz, text(u"22631"));
    EXPECT_EQ(windows_version_text(read_os_version()), "Windows 11 Pro (Build 22631)");
  }
  // 19045 lies below 22000, so the stored name is shown uncorrected.
  TemporaryValue build(current, u"CurrentBuildNumber", kRegSz, text(u"19045"));
  EXPECT_EQ(windows_version_text(read_os_version()), "Windows 10 Pro (Build 19045)");
}

}  // namespace
}  // namespace orvane
