#pragma once

// The registry reads every subsystem shares: a value as text, a value as a DWORD.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace orvane {

// REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ bytes as UTF-8 text: UTF-16 little-endian (an
// unpaired surrogate becomes U+FFFD, a dangling odd byte is dropped), trailing NULs removed,
// the inner NULs of a REG_MULTI_SZ as line feeds. Any other type is absent.
std::optional<std::string> registry_text(std::uint32_t type, std::span<const std::uint8_t> data);

// REG_DWORD (little-endian) or REG_DWORD_BIG_ENDIAN of exactly 4 bytes; anything else is
// unreadable.
std::optional<std::uint32_t> registry_dword(std::uint32_t type, std::span<const std::uint8_t> data);

// The named value of an open key through the reads above; a missing value is absent.
std::optional<std::string> read_registry_text(const RegistryKey& key, std::u16string_view name);
std::optional<std::uint32_t> read_registry_dword(const RegistryKey& key, std::u16string_view name);

}  // namespace orvane
