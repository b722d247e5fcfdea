/*
 * Checks the decoders on hand-built bytes, then the named reads against an in-memory registry. The
 * text tests build their stored bytes with utf16le, while the dword table spells its bytes out.
 * The last test fills a MemoryRegistry, opens one key and reads through it, so it covers the query
 * step as well as the decoding.
 */
#include "platform/registry_values.h"

#include <gtest/gtest.h>

#include "platform/memory_registry.h"

namespace orvane {
namespace {

// Low byte first and no terminator added, so each case decides which NULs are stored.
std::vector<std::uint8_t> utf16le(std::u16string_view text) {
  std::vector<std::uint8_t> out;
  for (char16_t unit : text) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return out;
}

TEST(RegistryText, DecodesTheThreeTextTypes) {
  struct Case {
    std::uint32_t type;
    std::u16string stored;
    std::string expected;
  };
  // The explicit lengths keep the embedded NULs, where a plain literal would end at the first one.
  // The second list row counts 3 + 1 + 3 + 2 = 9 units.
  const Case cases[] = {
      {kRegSz, std::u16string(u"C:\\Tools\\a.exe\0", 15), "C:\\Tools\\a.exe"},
      {kRegExpandSz, std::u16string(u"%ProgramFiles%\\x\0\0\0", 19), "%ProgramFiles%\\x"},
      {kRegSz, u"no terminator", "no terminator"},
      {kRegMultiSz, std::u16string(u"one\0two\0\0", 9), "one\ntwo"},
      {kRegMultiSz, std::u16string(u"\0a\0", 3), "\na"},
      {kRegSz, std::u16string(u"in\0ner\0", 7), std::string("in\0ner", 6)},
      {kRegSz, u"", ""},
      {kRegSz, u"Caf\u00e9 \U0001F600", "Caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {kRegSz, u"a\xD800z", "a\xEF\xBF\xBDz"},
      {kRegSz, u"\xDC00", "\xEF\xBF\xBD"},
      {kRegSz, u"x\xD83D", "x\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    const auto text = registry_text(c.type, utf16le(c.stored));
    // Stops the test before the dereference below, which is undefined on an empty optional.
    ASSERT_TRUE(text) << c.expected;
    EXPECT_EQ(*text, c.expected);
  }
}

TEST(RegistryText, DropsADanglingOddByte) {
  auto bytes = utf16le(u"ab");
  bytes.push_back('c');
  EXPECT_EQ(registry_text(kRegSz, bytes), "ab");
  // One byte makes zero units, so the result is empty text and not an absent value.
  EXPECT_EQ(registry_text(kRegSz, std::vector<std::uint8_t>{0x41}), "");
}

TEST(RegistryText, OtherTypesAreAbsent) {
  for (std::uint32_t type : {0u, kRegBinary, kRegDword, kRegDwordBigEndian, 11u}) {
    EXPECT_FALSE(registry_text(type, utf16le(u"text"))) << type;
  }
}

TEST(RegistryDword, ReadsOnlyFourByteDwordsInTheirByteOrder) {
  struct Case {
    std::uint32_t type;
    std::vector<std::uint8_t> data;
    std::optional<std::uint32_t> expected;
  };
  // Bytes 01 02 03 04 appear under both types to pin the byte order. Lengths 3, 5 and 0 are
  // refused whatever the type.
  const Case cases[] = {
      {kRegDword, {0x01, 0x02, 0x03, 0x04}, 0x04030201},
      {kRegDword, {0, 0, 0, 0}, 0},
      {kRegDwordBigEndian, {0, 0, 0, 1}, 1},
      {kRegDwordBigEndian, {0x01, 0x02, 0x03, 0x04}, 0x01020304},
      {kRegDword, {1, 0, 0}, std::nullopt},
      {kRegDword, {1, 0, 0, 0, 0}, std::nullopt},
      {kRegDword, {}, std::nullopt},
      {kRegBinary, {1, 0, 0, 0}, std::nullopt},
      {kRegSz, {'0', 0, 0, 0}, std::nullopt},
      {11, {1, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(registry_dword(c.type, c.data), c.expected) << c.type << " / " << c.data.size();
  }
}

TEST(RegistryReads, ReadNamedValuesOfAnOpenKey) {
  MemoryRegistry memory;
  const auto root = RegistryRoot::local_machine;
  memory.put_text(root, u"K", u"Name", u"Display");
  memory.put_text(root, u"K", u"Lines", std::u16string(u"a\0b", 3), kRegMultiSz);
  memory.put_value(root, u"K", u"Flag", kRegDword, {1, 0, 0, 0});
  memory.put_value(root, u"K", u"Wide", kRegDword, {1, 0, 0, 0, 0, 0, 0, 0});
  memory.put_text(root, u"K", u"Digit", u"0");
  memory.put_text(root, u"K", u"Long", std::u16string(3000, u'x'));
  auto key = open_key(memory.registry(), root, u"K", kKeyRead);
  ASSERT_TRUE(key.ok());
  EXPECT_EQ(read_registry_text(key.value, u"Name"), "Display");
  EXPECT_EQ(read_registry_text(key.value, u"Lines"), "a\nb");
  EXPECT_EQ(read_registry_text(key.value, u"Long"), std::string(3000, 'x'));
  EXPECT_EQ(read_registry_text(key.value, u"Flag"), std::nullopt);
  EXPECT_EQ(read_registry_text(key.value, u"Missing"), std::nullopt);
  EXPECT_EQ(read_registry_dword(key.value, u"Flag"), 1u);
  // Eight bytes stored as a DWORD must read as absent, not as their low four bytes.
  EXPECT_EQ(read_registry_dword(key.value, u"Wide"), std::nullopt);
  EXPECT_EQ(read_registry_dword(key.value, u"Digit"), std::nullopt);
  EXPECT_EQ(read_registry_dword(key.value, u"Missing"), std::nullopt);
}

}  // namespace
}  // namespace orvane
