/*
 * Answers registry calls with fixed error codes and keeps no state: opening or creating a key
 * reports not found, while reading, listing or setting through a handle reports an invalid handle.
 */
#include "platform/system_registry.h"

// Linux has no registry: every key is missing, so no handle ever exists.
namespace orvane::system_registry {

namespace {
constexpr std::uint32_t kErrorInvalidHandle = 6;
}

std::uint32_t open(RegistryRoot, std::u16string_view, std::uint32_t, std::uintptr_t&) { return kErrorFileNotFound; }

std::uint32_t create(RegistryRoot, std::u16string_view, std::uint32_t, std::uintptr_t&) {
  return kErrorFileNotFound;
}

std::uint32_t enum_value(std::uintptr_t, std::uint32_t, RegistryValueInfo&) { return kErrorInvalidHandle; }

std::uint32_t enum_subkey(std::uintptr_t, std::uint32_t, std::u16string&) { return kErrorInvalidHandle; }

// The output arguments are left untouched, so callers must check the code before using them.
std::uint32_t query(std::uintptr_t, std::u16string_view, std::span<std::uint8_t>, std::uint32_t&, std::size_t&) {
  return kErrorInvalidHandle;
}

std::uint32_t set(std::uintptr_t, std::u16string_view, std::uint32_t, std::span<const std::uint8_t>) {
  return kErrorInvalidHandle;
}

void close(std::uintptr_t) {}

}  // namespace orvane::system_registry
