/*
 * Checks the startup list over an in-memory registry, so that order, value types and read failures
 * can be set up exactly. Each test fills Run and StartupApproved values, may make some of them
 * unreadable, and then compares the list that comes out. Where open handles are counted, zero
 * shows that the keys were closed again on the paths taken.
 */
#include "control/startup_apps.h"

#include <map>

#include <gtest/gtest.h>

#include "control/startup_fixture.h"

namespace orvane {
namespace {

using startup_test::kMachine32Source;
using startup_test::kMachineSource;
using startup_test::kUserSource;

// Keeps the order of the list, so comparing the result checks order as well as content.
std::vector<std::string> ids(const std::vector<StartupApp>& apps) {
  std::vector<std::string> out;
  for (const auto& app : apps) out.push_back(app.id);
  return out;
}

// GoogleTest builds a new fixture for each test, so values and refusals set in one do not reach
// the next.
class StartupListing : public ::testing::Test {
 protected:
  startup_test::StartupRegistry reg;
};

// The sources are filled in reverse to show that their order in the result is fixed and not that
// of writing. Within a source nothing is sorted: Zeta stays before Alpha.
TEST_F(StartupListing, ReadsTheThreeSourcesInOrderKeepingRegistryOrder) {
  reg.run(kMachine32Source, u"Old Tool", uR"(C:\Program Files (x86)\Old\old.exe)");
  reg.run(kMachineSource, u"Zeta", uR"(C:\Zeta\z.exe)");
  reg.run(kMachineSource, u"Alpha", uR"(C:\Alpha\a.exe)");
  reg.run(kUserSource, u"Spotify", uR"(C:\Users\me\AppData\Roaming\Spotify\Spotify.exe /minimized)");
  reg.run(kUserSource, u"Foo", uR"("C:\Program Files\Foo\foo.exe" -q)");
  reg.run(kUserSource, u"Same", uR"(C:\Shared\same.exe)");
  reg.run(kMachineSource, u"Same", uR"(C:\Shared\same.exe)");
  const auto apps = reg.list();
  EXPECT_EQ(ids(apps), (std::vector<std::string>{"hkcu:Spotify", "hkcu:Foo", "hkcu:Same", "hklm:Zeta", "hklm:Alpha",
                                                 "hklm:Same", "hklm32:Old Tool"}));
  EXPECT_EQ(apps[0].publisher, "Spotify AB");
  EXPECT_EQ(apps[0].impact, "medium");
  EXPECT_EQ(apps[1].publisher, "Foo");
  EXPECT_EQ(apps[1].impact, "none");
  // These are hkcu:Same and hklm:Same: equal names stay two entries, told apart by the id prefix.
  EXPECT_EQ(apps[2].name, apps[5].name);
  EXPECT_EQ(apps[6].publisher, "Old");
  EXPECT_EQ(reg.memory.open_handles(), 0u);
}

// The type decides, not the content: Blob holds the UTF-16 bytes of "C:" and is still left out. A
// value without a name is listed, and its id is the bare prefix "hkcu:". %ProgramFiles% must come
// back unexpanded.
TEST_F(StartupListing, ListsOnlyTextValuesAndTheTextAsStored) {
  reg.run(kUserSource, u"Text", uR"(C:\T\t.exe)");
  reg.run(kUserSource, u"Expand", uR"(%ProgramFiles%\Exp\e.exe)", kRegExpandSz);
  reg.run(kUserSource, u"Lines", uR"(C:\M\m.exe)", kRegMultiSz);
  reg.memory.put_value(kUserSource.root, kUserSource.run_key, u"Count", kRegDword, {1, 0, 0, 0});
  reg.memory.put_value(kUserSource.root, kUserSource.run_key, u"Blob", kRegBinary, {'C', 0, ':', 0});
  reg.run(kUserSource, u"", uR"(C:\Default\d.exe)");
  const auto apps = reg.list();
  EXPECT_EQ(ids(apps), (std::vector<std::string>{"hkcu:Text", "hkcu:Expand", "hkcu:"}));
  EXPECT_EQ(apps[1].publisher, "Exp");
  EXPECT_NE(apps[1].explanation.find(R"(It runs "%ProgramFiles%\Exp\e.exe".)"), std::string::npos);
  EXPECT_EQ(apps[2].name, "");
  EXPECT_EQ(apps[2].publisher, "Default");
}

// The command has 3 + 1500 + 9 = 1512 UTF-16 units, or 3024 bytes before any terminator. The
// publisher is taken from the folder, so all 1500 letters show that the text was not cut.
TEST_F(StartupListing, ReadsACommandLongerThanTheFirstBuffer) {
  const std::u16string folder(1500, u'F');
  reg.run(kUserSource, u"Long", u"C:\\" + folder + u"\\long.exe");
  const auto apps = reg.list();
  ASSERT_EQ(apps.size(), 1u);
  EXPECT_EQ(apps[0].publisher, std::string(1500, 'F'));
}

// In these rows a first byte of 3 or 1 means off and 2 or 6 means on, whatever the length of the
// data. An empty or missing value counts as on.
TEST_F(StartupListing, EnabledFollowsTheSourcesOwnApprovedValue) {
  for (const auto* name : {u"Off", u"OffOne", u"OnTwo", u"OnSix", u"Empty", u"Missing"}) reg.run(kUserSource, name, u"x");
  reg.approved(kUserSource, u"Off", {0x03, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
  reg.approved(kUserSource, u"OffOne", {0x01});
  reg.approved(kUserSource, u"OnTwo", {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  reg.approved(kUserSource, u"OnSix", {0x06});
  reg.approved(kUserSource, u"Empty", {});
  // hklm32 reads StartupApproved\Run32, not the Run key that hklm uses.
  reg.run(kMachine32Source, u"Wow", u"x");
  // The off values for Wow and Native are each stored under the other source's approved key, so
  // both entries must stay enabled.
  reg.approved(kMachineSource, u"Wow", {0x03});
  reg.run(kMachineSource, u"Native", u"x");
  reg.memory.put_value(kMachine32Source.root, kMachine32Source.approved_key, u"Native", kRegBinary, {0x03});
  std::map<std::string, bool> enabled;
  for (const auto& app : reg.list()) enabled[app.id] = app.enabled;
  EXPECT_EQ(enabled, (std::map<std::string, bool>{{"hkcu:Off", false},
                                                   {"hkcu:OffOne", false},
                                                   {"hkcu:OnTwo", true},
                                                   {"hkcu:OnSix", true},
                                                   {"hkcu:Empty", true},
                                                   {"hkcu:Missing", true},
                                                   {"hklm:Native", true},
                                                   {"hklm32:Wow", true}}));
}

// The stored 0x03 would switch Tool off if it could be read. When the approved key does not open,
// the entry is listed as enabled without looking further.
TEST_F(StartupListing, AnUnreadableApprovedKeyLeavesEveryEntryEnabled) {
  reg.run(kUserSource, u"Tool", u"x");
  reg.approved(kUserSource, u"Tool", {0x03});
  reg.memory.refuse(kUserSource.root, kUserSource.approved_key, RegistryRefusal::any_open);
  const auto apps = reg.list();
  ASSERT_EQ(apps.size(), 1u);
  EXPECT_TRUE(apps[0].enabled);
}

// Three failures with different reach: a Run key that does not open loses its whole source,
// kErrorMoreData loses only that value, so Last still follows First, and any other error ends the
// source, so After is lost along with Broken.
TEST_F(StartupListing, UnreadableSourcesAndValuesContributeNothing) {
  reg.run(kUserSource, u"Hidden", u"x");
  reg.memory.refuse(kUserSource.root, kUserSource.run_key, RegistryRefusal::any_open);
  reg.run(kMachineSource, u"First", u"x");
  reg.run(kMachineSource, u"TooLong", u"x");
  reg.run(kMachineSource, u"Last", u"x");
  reg.memory.refuse_enumeration(kMachineSource.root, kMachineSource.run_key, u"TooLong", kErrorMoreData);
  reg.run(kMachine32Source, u"Before", u"x");
  reg.run(kMachine32Source, u"Broken", u"x");
  reg.run(kMachine32Source, u"After", u"x");
  reg.memory.refuse_enumeration(kMachine32Source.root, kMachine32Source.run_key, u"Broken", 1010);
  EXPECT_EQ(ids(reg.list()), (std::vector<std::string>{"hklm:First", "hklm:Last", "hklm32:Before"}));
  // Also holds for the source whose enumeration was broken off early.
  EXPECT_EQ(reg.memory.open_handles(), 0u);
  MemoryRegistry empty;
  EXPECT_TRUE(list_startup_apps(empty.registry()).empty());
}

}  // namespace
}  // namespace orvane
