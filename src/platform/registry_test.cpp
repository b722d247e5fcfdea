/*
 * Exercises the public registry functions against a MemoryRegistry, so no test touches the
 * system's registry. Each test fills its own instance through the put_ and refuse calls, works
 * through open_key or create_key, and then inspects the instance directly. The open-handle count
 * shows whether RegistryKey released what it held, and the write count whether a refused write
 * left a trace.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include "platform/memory_registry.h"

namespace orvane {
namespace {

constexpr auto kUser = RegistryRoot::current_user;
constexpr auto kMachine = RegistryRoot::local_machine;

// Walks the indexes upward until kErrorNoMoreItems, which is the expected end and is therefore
// tested before the success check.
std::vector<std::u16string> value_names(const RegistryKey& key) {
  std::vector<std::u16string> names;
  for (std::uint32_t i = 0;; ++i) {
    auto value = enum_value(key, i);
    if (value.error == kErrorNoMoreItems) break;
    EXPECT_TRUE(value.ok());
    names.push_back(value.value.name);
  }
  return names;
}

TEST(MemoryRegistry, OpensOnlyExistingKeysIgnoringLetterCase) {
  MemoryRegistry memory;
  memory.put_key(kUser, u"Software\\Orvane");
  EXPECT_TRUE(open_key(memory.registry(), kUser, u"SOFTWARE\\orvane", kKeyRead).ok());
  // "Software" was never put by itself; it exists because creating "Software\Orvane" creates its
  // parents.
  EXPECT_TRUE(open_key(memory.registry(), kUser, u"Software", kKeyRead).ok());
  EXPECT_EQ(open_key(memory.registry(), kMachine, u"Software\\Orvane", kKeyRead).error, kErrorFileNotFound);
  EXPECT_EQ(open_key(memory.registry(), kUser, u"Software\\Other", kKeyRead).error, kErrorFileNotFound);
  // The explicit length of 10 (8 letters, the NUL and the x) keeps the inner NUL; without it the
  // string would end at "Software" and the open would succeed.
  EXPECT_EQ(open_key(memory.registry(), kUser, std::u16string(u"Software\0x", 10), kKeyRead).error,
            kErrorFileNotFound);
  // Each outcome above is a temporary that closes its key at the end of its statement.
  EXPECT_EQ(memory.open_handles(), 0u);
}

TEST(MemoryRegistry, EnumeratesValuesAndDirectSubkeysInCreationOrder) {
  MemoryRegistry memory;
  memory.put_text(kUser, u"Run", u"Zeta", u"z");
  memory.put_value(kUser, u"Run", u"Alpha", kRegDword, {1, 0, 0, 0});
  // The empty name is the key's default value and is enumerated in its turn like the others.
  memory.put_text(kUser, u"Run", u"", u"default");
  // Creates "Run\B" on the way to "Deep", so B comes before A below while "Deep" stays out of the
  // list.
  memory.put_key(kUser, u"Run\\B\\Deep");
  memory.put_key(kUser, u"Run\\A");
  // Shares the letters of "Run" but has no backslash after them, so it must not show up as a
  // subkey.
  memory.put_key(kUser, u"Runner");
  auto key = open_key(memory.registry(), kUser, u"Run", kKeyRead);
  ASSERT_TRUE(key.ok());
  EXPECT_EQ(value_names(key.value), (std::vector<std::u16string>{u"Zeta", u"Alpha", u""}));
  EXPECT_EQ(enum_value(key.value, 1).value.type, kRegDword);
  EXPECT_EQ(enum_subkey(key.value, 0).value, u"B");
  EXPECT_EQ(enum_subkey(key.value, 1).value, u"A");
  EXPECT_EQ(enum_subkey(key.value, 2).error, kErrorNoMoreItems);
}

TEST(MemoryRegistry, QueryGrowsItsBufferUntilTheValueFits) {
  MemoryRegistry memory;
  std::vector<std::uint8_t> big(5000);
  // Varying bytes make a shifted or cut copy visible, which a uniform fill would hide.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  memory.put_value(kUser, u"K", u"Big", kRegBinary, big);
  memory.put_value(kUser, u"K", u"Empty", kRegBinary, {});
  auto key = open_key(memory.registry(), kUser, u"K", kKeyRead);
  // Covers a zero size that is raised to 1, sizes that must grow, an exact fit at 5000, and 9000,
  // where the surplus must be trimmed.
  for (std::size_t first : {0u, 1u, 2048u, 5000u, 9000u}) {
    const auto value = query_value(key.value, u"big", first);
    ASSERT_TRUE(value.ok()) << first;
    EXPECT_EQ(value.value.type, kRegBinary);
    EXPECT_EQ(value.value.data, big) << first;
  }
  const auto empty = query_value(key.value, u"Empty");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.value.data.empty());
  EXPECT_EQ(query_value(key.value, u"Missing").error, kErrorFileNotFound);
  // The length of 4 includes the trailing NUL, so this is not the existing name "Big" and must not
  // find it.
  EXPECT_EQ(query_value(key.value, std::u16string(u"Big\0", 4)).error, kErrorFileNotFound);
}

TEST(MemoryRegistry, CreateMakesTheKeyAndSetWritesThroughAWritableHandle) {
  MemoryRegistry memory;
  const std::vector<std::uint8_t> bytes{2, 0, 0};
  {
    auto created = create_key(memory.registry(), kUser, u"A\\B\\C", kKeyAllAccess);
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(set_value(created.value, u"v", kRegBinary, bytes), kErrorSuccess);
    // Turned away by set_value before it reaches the memory registry, so it adds nothing to the
    // write count.
    EXPECT_EQ(set_value(created.value, std::u16string(u"v\0w", 3), kRegBinary, bytes), kErrorInvalidParameter);
    // "A\B" exists only as a parent made by the create above; it opens, but kKeyRead lacks the
    // right to set values.
    auto read_only = open_key(memory.registry(), kUser, u"A\\B", kKeyRead);
    ASSERT_TRUE(read_only.ok());
    EXPECT_EQ(set_value(read_only.value, u"v", kRegBinary, bytes), kErrorAccessDenied);
    // Both keys are still in scope here; leaving the block must bring the count to 0.
    EXPECT_EQ(memory.open_handles(), 2u);
  }
  EXPECT_EQ(memory.open_handles(), 0u);
  ASSERT_NE(memory.find_value(kUser, u"a\\b\\c", u"V"), nullptr);
  EXPECT_EQ(memory.find_value(kUser, u"A\\B\\C", u"v")->data, bytes);
  EXPECT_EQ(memory.find_value(kUser, u"A\\B", u"v"), nullptr);
  // Three writes were attempted, but only the successful one counts.
  EXPECT_EQ(memory.writes(), 1u);
}

TEST(MemoryRegistry, RefusesWhatItWasToldTo) {
  MemoryRegistry memory;
  memory.put_key(kMachine, u"Locked");
  memory.put_key(kMachine, u"ReadOnly");
  memory.put_key(kMachine, u"NoWrites");
  memory.refuse(kMachine, u"Locked", RegistryRefusal::any_open);
  memory.refuse(kMachine, u"ReadOnly", RegistryRefusal::write_open);
  // Names a key that does not exist, with an error unlike the default, so the answer can be traced
  // to this refusal.
  memory.refuse(kMachine, u"Missing", RegistryRefusal::write_open, 1009);
  memory.refuse(kMachine, u"NoWrites", RegistryRefusal::set);
  const auto registry = memory.registry();
  EXPECT_EQ(open_key(registry, kMachine, u"Locked", kKeyRead).error, kErrorAccessDenied);
  EXPECT_TRUE(open_key(registry, kMachine, u"ReadOnly", kKeyRead).ok());
  EXPECT_EQ(open_key(registry, kMachine, u"ReadOnly", kKeyAllAccess).error, kErrorAccessDenied);
  EXPECT_EQ(create_key(registry, kMachine, u"ReadOnly", kKeyAllAccess).error, kErrorAccessDenied);
  EXPECT_EQ(create_key(registry, kMachine, u"Missing", kKeyAllAccess).error, 1009u);
  // Reading is not covered by write_open, so the plain lookup answers; "not found" also proves
  // that the refused create above made no key.
  EXPECT_EQ(open_key(registry, kMachine, u"Missing", kKeyRead).error, kErrorFileNotFound);
  // A set refusal does not hinder opening for write, so the handle is granted and only the write
  // itself fails.
  auto writable = create_key(registry, kMachine, u"NoWrites", kKeyAllAccess);
  ASSERT_TRUE(writable.ok());
  EXPECT_EQ(set_value(writable.value, u"v", kRegBinary, std::vector<std::uint8_t>{1}), kErrorAccessDenied);
  EXPECT_EQ(memory.find_value(kMachine, u"NoWrites", u"v"), nullptr);
  EXPECT_EQ(memory.writes(), 0u);
}

TEST(RegistryKey, ClosesExactlyOnceWhenMovedOrClosedEarly) {
  MemoryRegistry memory;
  memory.put_key(kUser, u"K");
  {
    auto first = open_key(memory.registry(), kUser, u"K", kKeyRead);
    // Ownership passes to the new key without opening or closing a handle.
    RegistryKey moved = std::move(first.value);
    EXPECT_FALSE(first.value.is_open());
    EXPECT_TRUE(moved.is_open());
    RegistryKey other = open_key(memory.registry(), kUser, u"K", kKeyRead).value;
    EXPECT_EQ(memory.open_handles(), 2u);
    // The target releases its own handle before taking over the other, so the count drops from 2
    // to 1.
    other = std::move(moved);
    EXPECT_EQ(memory.open_handles(), 1u);
    other.close();
    // The repeated close must be harmless, as must the destructors of all three keys at the end of
    // the block.
    other.close();
    EXPECT_EQ(memory.open_handles(), 0u);
  }
  EXPECT_EQ(memory.open_handles(), 0u);
}

}  // namespace
}  // namespace orvane
