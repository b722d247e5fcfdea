// The startup list and switch against Wine's real registry, under HKCU. Wine enumerates
// values sorted by name and lets HKLM be written; only what Windows also guarantees is
// asserted here (no order, no refusal), the rest is covered over the in-memory registry.
#include <windows.h>

#include <gtest/gtest.h>

#include "commands/command_table.h"
#include "control/startup_apps.h"
#include "control/startup_switch.h"

namespace orvane {
namespace {

// Both paths are used under HKEY_CURRENT_USER, so the tests change the registry of the user who
// runs them.
constexpr const wchar_t* kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kApproved = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
// Every value a test writes must be named here, because clean() deletes only these; any other
// would stay in the user's registry. The shared prefix is what ours() filters by.
constexpr const wchar_t* kNames[] = {L"Orvane Test Foo", L"Orvane Test OneDrive", L"Orvane Test Off",
                                     L"Orvane Test Gone"};

// Returns an empty vector on any failure, so a missing value and one over 64 bytes look alike.
// RRF_NOEXPAND keeps the text as stored.
std::vector<BYTE> read_value(const wchar_t* key_path, const wchar_t* name, DWORD* type = nullptr) {
  std::vector<BYTE> data(64);
  DWORD size = static_cast<DWORD>(data.size());
  if (RegGetValueW(HKEY_CURRENT_USER, key_path, name, RRF_RT_ANY | RRF_NOEXPAND, type, data.data(), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  // On return, size holds the bytes actually read instead of the capacity.
  data.resize(size);
  return data;
}

// Creates the key if it is not there yet and opens it otherwise. A failed ASSERT leaves only this
// helper; the calling test goes on.
void write_value(const wchar_t* key_path, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key_path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  RegCloseKey(key);
}

void write_text(const wchar_t* name, const std::wstring& text) {
  // The registry counts bytes including the terminator: three characters take (3 + 1) * 2 = 8.
  write_value(kRun, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Joins the two 32-bit halves into one count of 100 ns units.
std::uint64_t now_filetime() {
  FILETIME time;
  GetSystemTimeAsFileTime(&time);
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// Cleans before each test as well as after, since a run that was cut short may have left values
// behind.
class StartupWine : public ::testing::Test {
 protected:
  void SetUp() override { clean(); }
  void TearDown() override { clean(); }
  static void clean() {
    for (const wchar_t* name : kNames) {
      // The results are ignored because a value that is not there is the usual case.
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kRun, name);
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kApproved, name);
    }
  }

  // Our entries of the current list, by id.
  static std::map<std::string, StartupApp> ours() {
    std::map<std::string, StartupApp> out;
    for (auto& app : list_startup_apps()) {
      // rfind with position 0 can match only at the start, so this is a prefix test that skips the
      // user's real startup apps.
      if (app.name.rfind("Orvane Test ", 0) == 0) out[app.id] = app;
    }
    return out;
  }
};

TEST_F(StartupWine, ListsSwitchesOffAndOnThroughStartupApproved) {
  write_text(L"Orvane Test Foo", LR"("C:\Program Files\Foo\foo.exe" /tray)");
  write_text(L"Orvane Test OneDrive", LR"(C:\Users\me\OneDrive.exe)");
  write_text(L"Orvane Test Off", LR"(C:\Off\off.exe)");
  const BYTE off[12] = {0x03, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  write_value(kApproved, L"Orvane Test Off", REG_BINARY, off, sizeof off);
  const DWORD number = 1;
  // A number under Run is no startup entry, so four values are written but three are expected
  // below.
  write_value(kRun, L"Orvane Test Gone", REG_DWORD, &number, sizeof number);

  auto apps = ours();
  // The count is asserted first because operator[] adds a default entry for a missing id, and
  // enabled is true by default.
  ASSERT_EQ(apps.size(), 3u);
  EXPECT_EQ(apps["hkcu:Orvane Test Foo"].publisher, "Foo");
  EXPECT_EQ(apps["hkcu:Orvane Test Foo"].impact, "none");
  EXPECT_TRUE(apps["hkcu:Orvane Test Foo"].enabled);
  EXPECT_EQ(apps["hkcu:Orvane Test OneDrive"].publisher, "Microsoft Corporation");
  EXPECT_FALSE(apps["hkcu:Orvane Test Off"].enabled);

  // Kept to show at the end that switching off and on leaves the Run value itself untouched.
  const auto run_before = read_value(kRun, L"Orvane Test Foo");
  const std::uint64_t before = now_filetime();
  ASSERT_FALSE(failed(set_startup_app_enabled("hkcu:Orvane Test Foo", false)));
  const std::uint64_t after = now_filetime();
  DWORD type = 0;
  const auto disabled = read_value(kApproved, L"Orvane Test Foo", &type);
  ASSERT_EQ(disabled.size(), 12u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(std::vector<BYTE>(disabled.begin(), disabled.begin() + 4), (std::vector<BYTE>{0x03, 0, 0, 0}));
  std::uint64_t stamp = 0;
  // Bytes 4 to 11 hold the time with the lowest byte first, so the loop goes from byte 11 down to
  // 4. With 01 02 and then zeros the result is 0x0201.
  for (int i = 7; i >= 0; --i) stamp = (stamp << 8) | disabled[4 + i];
  // 10,000,000 units of 100 ns are one second of tolerance on either side.
  EXPECT_GE(stamp, before - 10'000'000);  // the clocks may differ in resolution
  EXPECT_LE(stamp, after + 10'000'000);
  EXPECT_FALSE(ours()["hkcu:Orvane Test Foo"].enabled);

  Backend backend;
  // Switching on goes through the command table, so the JSON arguments and the "null" reply are
  // covered too.
  const auto on = run_command(backend, "set_startup_app_enabled", R"({"id":"hkcu:Orvane Test Foo","enabled":true})");
  ASSERT_TRUE(on);
  EXPECT_TRUE(on->ok) << on->payload;
  EXPECT_EQ(on->payload, "null");
  // Switching on replaces the whole value: the first byte becomes 0x02 and the time is cleared to
  // zeros.
  EXPECT_EQ(read_value(kApproved, L"Orvane Test Foo"), (std::vector<BYTE>{0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(ours()["hkcu:Orvane Test Foo"].enabled);
  EXPECT_EQ(read_value(kRun, L"Orvane Test Foo"), run_before);
}

// The entry is listed first and deleted behind the program's back, so the id was valid when seen.
// The switch has to look at Run again before it writes.
TEST_F(StartupWine, AValueRemovedSinceTheListingIsRefusedAndNothingIsWritten) {
  write_text(L"Orvane Test Gone", LR"(C:\Gone\gone.exe)");
  ASSERT_EQ(ours().count("hkcu:Orvane Test Gone"), 1u);
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kRun, L"Orvane Test Gone");
  const auto result = set_startup_app_enabled("hkcu:Orvane Test Gone", false);
  ASSERT_TRUE(failed(result));
  EXPECT_EQ(std::get<Failure>(result).message,
            "'Orvane Test Gone' is no longer in the startup list — it may have been removed by another program");
  // Without this check a stray StartupApproved value for an entry that is gone would go unnoticed.
  EXPECT_TRUE(read_value(kApproved, L"Orvane Test Gone").empty());
}

}  // namespace
}  // namespace orvane
