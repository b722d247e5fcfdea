#pragma once

// The system registry's primitives, one implementation per OS (linux/, win32/). Only
// platform/registry.cpp calls them; everyone else goes through platform/registry.h.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace orvane::system_registry {

std::uint32_t open(RegistryRoot root, std::u16string_view path, std::uint32_t access, std::uintptr_t& handle);
std::uint32_t create(RegistryRoot root, std::u16string_view path, std::uint32_t access, std::uintptr_t& handle);
std::uint32_t enum_value(std::uintptr_t handle, std::uint32_t index, RegistryValueInfo& out);
std::uint32_t enum_subkey(std::uintptr_t handle, std::uint32_t index, std::u16string& out);
// RegQueryValueExW's contract: when the buffer is too small, kErrorMoreData with `size`
// set to the bytes the value needs.
std::uint32_t query(std::uintptr_t handle, std::u16string_view name, std::span<std::uint8_t> buffer,
                    std::uint32_t& type, std::size_t& size);
std::uint32_t set(std::uintptr_t handle, std::u16string_view name, std::uint32_t type,
                  std::span<const std::uint8_t> data);
void close(std::uintptr_t handle);

}  // namespace orvane::system_registry
