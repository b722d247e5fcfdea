/*
 * Turns raw registry bytes into UTF-8 text or a 32-bit number. The two decoders need only a type
 * and a byte span, so they run without a registry; the two named readers fetch a value with
 * query_value and pass its type and bytes on to them. A failed query and a value that does not
 * decode both end as nullopt, so callers cannot tell them apart.
 */
#include "platform/registry_values.h"

#include "base/utf.h"

namespace orvane {

std::optional<std::string> registry_text(std::uint32_t type, std::span<const std::uint8_t> data) {
  if (type != kRegSz && type != kRegExpandSz && type != kRegMultiSz) return std::nullopt;
  std::u16string units(data.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  while (!units.empty() && units.back() == u'\0') units.pop_back();
  // The trailing NULs must already be gone here, or the list's terminators would become blank
  // lines.
  if (type == kRegMultiSz) {
    for (auto& unit : units) {
      if (unit == u'\0') unit = u'\n';
    }
  }
  return utf16_to_utf8(units);
}

std::optional<std::uint32_t> registry_dword(std::uint32_t type, std::span<const std::uint8_t> data) {
  if (data.size() != 4) return std::nullopt;
  if (type == kRegDword) {
    return std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 | std::uint32_t{data[2]} << 16 |
           std::uint32_t{data[3]} << 24;
  }
  if (type == kRegDwordBigEndian) {
    return std::uint32_t{data[3]} | std::uint32_t{data[2]} << 8 | std::uint32_t{data[1]} << 16 |
           std::uint32_t{data[0]} << 24;
  }
  return std::nullopt;
}

std::optional<std::string> read_registry_text(const RegistryKey& key, std::u16string_view name) {
  const auto value = query_value(key, name);
  if (!value.ok()) return std::nullopt;
  return registry_text(value.value.type, value.value.data);
}

std::optional<std::uint32_t> read_registry_dword(const RegistryKey& key, std::u16string_view name) {
  const auto value = query_value(key, name, 4);
  if (!value.ok()) return std::nullopt;
  return registry_dword(value.value.type, value.value.data);
}

}  // namespace orvane
