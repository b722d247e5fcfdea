/*
 * Checks switching against an in-memory registry: which bytes land in which key, which ids are
 * refused and what sentence a failure gives. The fixture plants the same name, Tool, in the three
 * sources, so a write to the wrong one shows up. Several tests look at both the raw approved bytes
 * and the listing, which makes writer and reader agree. Refusals mostly go through a helper that
 * also demands an untouched registry and closed keys.
 */
#include "control/startup_switch.h"

#include <gtest/gtest.h>

#include "control/startup_fixture.h"
#include "platform/os_error.h"

namespace orvane {
namespace {

using startup_test::kMachine32Source;
using startup_test::kMachineSource;
using startup_test::kUserSource;

// The eight bytes all differ, so a wrong byte order or offset shows up in the stored value.
constexpr std::uint64_t kNow = 0x01DA3C5E12345678;  // early 2024
constexpr std::string_view kBlocked = "Windows blocked this change.";
// Spelled out in full, so a lost space between the two sentences fails the comparison.
constexpr std::string_view kBlockedWithHint =
    "Windows blocked this change. This app was installed for all users, so changing it needs administrator rights "
    "— try Task Manager's Startup tab, or run Orvane as administrator.";

using Bytes = std::vector<std::uint8_t>;

class StartupSwitch : public ::testing::Test {
 protected:
  // Runs before each test on a fresh fixture. The helper refused relies on writes() not counting
  // the values planted here.
  void SetUp() override {
    reg.run(kUserSource, u"Tool", uR"(C:\Tool\tool.exe)");
    reg.run(kMachineSource, u"Tool", uR"(C:\Tool\tool.exe)");
    reg.run(kMachine32Source, u"Tool", uR"(C:\Tool\tool.exe)");
  }

  Result<Done> set(std::string_view id, bool enabled) {
    return set_startup_app_enabled(reg.memory.registry(), id, enabled, kNow);
  }

  // The failure's sentence; the registry must be as it was, with every key closed.
  std::string refused(std::string_view id, bool enabled) {
    // writes() covers the whole test so far, so refused only fits where no switch has succeeded
    // before it.
    const auto result = set(id, enabled);
    EXPECT_EQ(reg.memory.writes(), 0u) << id;
    EXPECT_EQ(reg.memory.open_handles(), 0u) << id;
    // The placeholder equals none of the expected sentences, so an unexpected success fails the
    // caller's comparison with readable output.
    return failed(result) ? std::get<Failure>(result).message : "(succeeded)";
  }

  bool listed_enabled(std::string_view id) {
    for (const auto& app : reg.list()) {
      if (app.id == id) return app.enabled;
    }
    // Returning false alone would satisfy an EXPECT_FALSE, so a missing id is recorded as a
    // failure of its own.
    ADD_FAILURE() << id << " not listed";
    return false;
  }

  startup_test::StartupRegistry reg;
};

TEST_F(StartupSwitch, DisablingWritesThreeZeroesAndTheTime) {
  ASSERT_FALSE(failed(set("hkcu:Tool", false)));
  const RegistryValue* value = reg.approved_value(kUserSource, u"Tool");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->type, kRegBinary);
  // The time starts at offset 4 with its lowest byte: 0x01DA3C5E12345678 is stored as 78 56 34 12
  // 5E 3C DA 01.
  EXPECT_EQ(value->data, (Bytes{0x03, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 0x5E, 0x3C, 0xDA, 0x01}));
  EXPECT_FALSE(listed_enabled("hkcu:Tool"));

  // Switching on again must replace the whole value, or the old time would remain behind the 0x02.
  ASSERT_FALSE(failed(set("hkcu:Tool", true)));
  EXPECT_EQ(reg.approved_value(kUserSource, u"Tool")->data, (Bytes{0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(listed_enabled("hkcu:Tool"));
  EXPECT_EQ(reg.memory.open_handles(), 0u);
}

TEST_F(StartupSwitch, EachSourceWritesItsOwnApprovedKeyAndNeverTheRunValue) {
  // A copy, not a reference, so the later comparison is with the bytes from before the switch.
  const Bytes run_before = reg.memory.find_value(kMachine32Source.root, kMachine32Source.run_key, u"Tool")->data;
  ASSERT_FALSE(failed(set("hklm32:Tool", false)));
  EXPECT_EQ(reg.approved_value(kMachine32Source, u"Tool")->data[0], 0x03);
  // hklm and hklm32 share a registry root and differ only in their key paths, so a mix-up between
  // them would show here.
  EXPECT_EQ(reg.approved_value(kMachineSource, u"Tool"), nullptr);
  EXPECT_EQ(reg.memory.find_value(kMachine32Source.root, kMachine32Source.run_key, u"Tool")->data, run_before);
  EXPECT_FALSE(listed_enabled("hklm32:Tool"));
  EXPECT_TRUE(listed_enabled("hklm:Tool"));
  EXPECT_TRUE(listed_enabled("hkcu:Tool"));
  ASSERT_FALSE(failed(set("hklm:Tool", false)));
  EXPECT_FALSE(listed_enabled("hklm:Tool"));
}

TEST_F(StartupSwitch, EnablingAnEntryWithoutApprovedValueCreatesOne) {
  // A missing approved value already reads as on, so the listing looks the same before and after;
  // only the stored bytes prove the write.
  EXPECT_TRUE(listed_enabled("hkcu:Tool"));
  ASSERT_EQ(reg.approved_value(kUserSource, u"Tool"), nullptr);
  ASSERT_FALSE(failed(set("hkcu:Tool", true)));
  ASSERT_NE(reg.approved_value(kUserSource, u"Tool"), nullptr);
  EXPECT_EQ(reg.approved_value(kUserSource, u"Tool")->data, (Bytes{0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(listed_enabled("hkcu:Tool"));
}

TEST_F(StartupSwitch, TheNameIsEverythingAfterTheFirstColon) {
  // The extra value "b" catches code that takes the name after the last colon: it would switch "b"
  // instead of "a:b".
  reg.run(kUserSource, u"a:b", u"x");
  reg.run(kUserSource, u"b", u"x");
  reg.run(kUserSource, u"Caf\u00e9 \U0001F600", u"x");
  ASSERT_FALSE(failed(set("hkcu:a:b", false)));
  // The id is UTF-8 while value names are UTF-16. The emoji takes four bytes in one and a
  // surrogate pair in the other, so both conversions must agree on the name.
  ASSERT_FALSE(failed(set("hkcu:Caf\xC3\xA9 \xF0\x9F\x98\x80", false)));
  EXPECT_NE(reg.approved_value(kUserSource, u"a:b"), nullptr);
  EXPECT_NE(reg.approved_value(kUserSource, u"Caf\u00e9 \U0001F600"), nullptr);
  EXPECT_EQ(reg.approved_value(kUserSource, u"b"), nullptr);
  EXPECT_FALSE(listed_enabled("hkcu:a:b"));
}

TEST_F(StartupSwitch, BadIdsAreRefusedBeforeTheRegistryIsTouched) {
  struct Case {
    std::string_view id;
    std::string_view message;
  };
  // "nowhere:" is wrong in two ways and shows that the empty name is reported before the unknown
  // source. Prefixes must match exactly, so upper case, a leading space or an empty prefix finds
  // no source.
  const Case cases[] = {
      {"Tool", "invalid startup app id: Tool"},
      {"", "invalid startup app id: "},
      {"hkcu:", "invalid startup app id: empty name"},
      {"nowhere:", "invalid startup app id: empty name"},
      {"HKCU:Tool", "unknown startup source: HKCU"},
      {"hkcu32:Tool", "unknown startup source: hkcu32"},
      {" hkcu:Tool", "unknown startup source:  hkcu"},
      {":Tool", "unknown startup source: "},
  };
  for (const auto& c : cases) EXPECT_EQ(refused(c.id, false), c.message) << c.id;
}

TEST_F(StartupSwitch, AnUnreadableRunKeyGivesTheWindowsErrorText) {
  // A registry without any keys makes the Run key itself missing, which is a different failure
  // from a missing value.
  MemoryRegistry empty;
  EXPECT_EQ(std::get<Failure>(set_startup_app_enabled(empty.registry(), "hkcu:Tool", false, kNow)).message,
            "couldn't read the startup list: " + os_error_text(kErrorFileNotFound));
  reg.memory.refuse(kMachineSource.root, kMachineSource.run_key, RegistryRefusal::any_open);
  // Access denied while reading gives the plain error text; the blocked sentence belongs to the
  // approved key.
  EXPECT_EQ(refused("hklm:Tool", false), "couldn't read the startup list: " + os_error_text(kErrorAccessDenied));
}

TEST_F(StartupSwitch, AValueRemovedSinceTheListingWritesNothing) {
  // The leftover approved value lets the test show that a refused switch does not alter it: it
  // must still start with 0x02 afterwards.
  reg.approved(kUserSource, u"Tool", {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(reg.list().size(), 3u);
  reg.memory.remove_value(kUserSource.root, kUserSource.run_key, u"Tool");
  const std::string gone = "'Tool' is no longer in the startup list — it may have been removed by another program";
  EXPECT_EQ(refused("hkcu:Tool", false), gone);
  EXPECT_EQ(reg.approved_value(kUserSource, u"Tool")->data[0], 0x02);
  // A name cut short at a NUL would reach a different value.
  const std::string cut_name("Tool\0x", 6);
  // The explicit length of 6 keeps the NUL and the "x" in the name. hklm still holds Tool, so a
  // lookup that stopped at the NUL would succeed and write.
  EXPECT_EQ(refused("hklm:" + cut_name, false),
            "'" + cut_name + "' is no longer in the startup list — it may have been removed by another program");
}

TEST_F(StartupSwitch, ARunValueOfAnyTypeCanBeSwitched) {
  // The check before the write asks only whether the Run value exists, so a number passes as well
  // as a command.
  reg.memory.put_value(kUserSource.root, kUserSource.run_key, u"Odd", kRegDword, {1, 0, 0, 0});
  EXPECT_FALSE(failed(set("hkcu:Odd", false)));
}

TEST_F(StartupSwitch, AccessDeniedGivesTheBlockedMessageWithTheHintForAllUsersSources) {
  struct Case {
    const StartupSource* source;
    RegistryRefusal refusal;
    std::string_view id;
    std::string_view message;
  };
  // Access can be denied when the approved key is opened for writing or when the value is set;
  // both must end in the same sentence.
  const Case cases[] = {
      {&kUserSource, RegistryRefusal::write_open, "hkcu:Tool", kBlocked},
      {&kUserSource, RegistryRefusal::set, "hkcu:Tool", kBlocked},
      {&kMachineSource, RegistryRefusal::write_open, "hklm:Tool", kBlockedWithHint},
      {&kMachineSource, RegistryRefusal::set, "hklm:Tool", kBlockedWithHint},
      {&kMachine32Source, RegistryRefusal::write_open, "hklm32:Tool", kBlockedWithHint},
      {&kMachine32Source, RegistryRefusal::set, "hklm32:Tool", kBlockedWithHint},
  };
  for (const auto& c : cases) {
    // A new registry for each case keeps earlier refusals from affecting later ones.
    startup_test::StartupRegistry fresh;
    fresh.run(*c.source, u"Tool", u"x");
    fresh.memory.refuse(c.source->root, c.source->approved_key, c.refusal);
    for (bool enabled : {false, true}) {
      const auto result = set_startup_app_enabled(fresh.memory.registry(), c.id, enabled, kNow);
      ASSERT_TRUE(failed(result)) << c.id;
      EXPECT_EQ(std::get<Failure>(result).message, c.message) << c.id;
    }
    EXPECT_EQ(fresh.approved_value(*c.source, u"Tool"), nullptr) << c.id;
    EXPECT_EQ(fresh.memory.writes(), 0u) << c.id;
    EXPECT_EQ(fresh.memory.open_handles(), 0u) << c.id;
  }
}

TEST_F(StartupSwitch, OtherRefusalsGiveTheWindowsErrorText) {
  constexpr std::uint32_t kBadDatabase = 1009;
  reg.memory.refuse(kUserSource.root, kUserSource.approved_key, RegistryRefusal::write_open, kBadDatabase);
  EXPECT_EQ(refused("hkcu:Tool", false), "couldn't open the startup settings key: " + os_error_text(kBadDatabase));
  // Without access denied there is no administrator hint, even for a source shared by all users.
  reg.memory.refuse(kMachineSource.root, kMachineSource.approved_key, RegistryRefusal::set, kErrorInvalidParameter);
  EXPECT_EQ(refused("hklm:Tool", false), "couldn't save the startup setting: " + os_error_text(kErrorInvalidParameter));
}

TEST(StartupApprovedValue, HoldsTheStateAndTheFiletime) {
  // The array's other eleven bytes are zero, which shows that the time passed in is ignored when
  // switching on.
  EXPECT_EQ(approved_value(true, kNow), (std::array<std::uint8_t, 12>{0x02}));
  EXPECT_EQ(approved_value(false, 0x0102030405060708),
            (std::array<std::uint8_t, 12>{0x03, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1}));
  using namespace std::chrono;
  EXPECT_EQ(filetime_from(system_clock::time_point{}), 116'444'736'000'000'000u);
  // 2024 begins 1,704,067,200 seconds after 1970; times 10,000,000 plus the 1970 offset, that
  // gives this number.
  EXPECT_EQ(filetime_from(sys_days{year{2024} / 1 / 1}), 133'485'408'000'000'000u);
  // One microsecond is ten intervals of 100 nanoseconds.
  EXPECT_EQ(filetime_from(sys_days{year{2024} / 1 / 1} + microseconds{1}), 133'485'408'000'000'010u);
}

}  // namespace
}  // namespace orvane
