/*
 * Exercises the registry wrappers against the real registry, in a scratch key of the current user.
 * The fixture clears that key around each test, so a run that broke off earlier cannot leave
 * values that change the result. The main test writes through one key, reopens it for reading and
 * expects the same names, types and bytes.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/registry_values.h"

namespace orvane {
namespace {

constexpr auto kUser = RegistryRoot::current_user;
constexpr std::u16string_view kScratch = u"Software\\OrvaneTests\\Registry";

// Low byte first, then a two-byte terminator: "x" becomes 78 00 00 00.
std::vector<std::uint8_t> utf16le(std::u16string_view text) {
  std::vector<std::uint8_t> out;
  for (char16_t unit : text) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  out.insert(out.end(), {0, 0});
  return out;
}

// A scratch key under HKCU, removed before and after each test.
class SystemRegistry : public ::testing::Test {
 protected:
  void SetUp() override { remove(); }
  void TearDown() override { remove(); }
  // Deletes the parent, and Registry and Child with it; the result is ignored because the key is
  // usually absent.
  static void remove() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OrvaneTests"); }
  const Registry system{};
};

TEST_F(SystemRegistry, CreatesWritesEnumeratesAndReadsBack) {
  std::vector<std::uint8_t> big(6000);
  // A varying pattern shows misplaced bytes: index 20 gives 260, stored as 4.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 13);
  {
    auto key = create_key(system, kUser, kScratch, kKeyAllAccess);
    ASSERT_TRUE(key.ok()) << key.error;
    EXPECT_EQ(set_value(key.value, u"Text", kRegSz, utf16le(u"Caf\u00e9")), kErrorSuccess);
    EXPECT_EQ(set_value(key.value, u"Big", kRegBinary, big), kErrorSuccess);
    EXPECT_EQ(set_value(key.value, u"Flag", kRegDword, std::vector<std::uint8_t>{7, 0, 0, 0}), kErrorSuccess);
    EXPECT_TRUE(create_key(system, kUser, std::u16string(kScratch) + u"\\Child", kKeyAllAccess).ok());
  }
  auto key = open_key(system, kUser, kScratch, kKeyRead);
  ASSERT_TRUE(key.ok());
  std::vector<std::u16string> names;
  for (std::uint32_t i = 0;; ++i) {
    auto value = enum_value(key.value, i);
    if (value.error == kErrorNoMoreItems) break;
    ASSERT_TRUE(value.ok()) << value.error;
    names.push_back(value.value.name);
  }
  // The registry promises no order of values, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Big", u"Flag", u"Text"}));
  EXPECT_EQ(enum_subkey(key.value, 0).value, u"Child");
  EXPECT_EQ(enum_subkey(key.value, 1).error, kErrorNoMoreItems);

  // 16 is far below the 6000 stored bytes, yet the whole value must come back.
  const auto read = query_value(key.value, u"Big", 16);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.value.type, kRegBinary);
  EXPECT_EQ(read.value.data, big);
  EXPECT_EQ(read_registry_text(key.value, u"Text"), "Caf\xC3\xA9");
  EXPECT_EQ(read_registry_dword(key.value, u"Flag"), 7u);
  EXPECT_EQ(query_value(key.value, u"Missing").error, kErrorFileNotFound);
  // The key was opened with kKeyRead, so Windows must refuse the write.
  EXPECT_EQ(set_value(key.value, u"Text", kRegSz, utf16le(u"x")), kErrorAccessDenied);
}

TEST_F(SystemRegistry, AMissingKeyIsNotFound) {
  EXPECT_EQ(open_key(system, kUser, kScratch, kKeyRead).error, kErrorFileNotFound);
}

}  // namespace
}  // namespace orvane
