/*
 * Passes registry operations to the Win32 calls and hands their status codes back unchanged, so
 * callers decide what a failure means. Keys travel as plain integers: open and create produce one,
 * the enumerate, query and set functions take it, and close must release it once. Strings are
 * UTF-16 on both sides and are copied unit by unit, since wchar_t has 16 bits on Windows.
 */
#include "platform/system_registry.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace orvane::system_registry {

namespace {

// Value names are at most 16,383 characters, key names at most 255.
constexpr DWORD kMaxValueName = 16384;
// 255 characters and the terminating NUL.
constexpr DWORD kMaxKeyName = 256;

HKEY root_key(RegistryRoot root) {
  // A root other than current_user means the local machine.
  return root == RegistryRoot::current_user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

HKEY as_hkey(std::uintptr_t handle) { return reinterpret_cast<HKEY>(handle); }

// Windows wants NUL-terminated names; the callers have already refused inner NULs.
std::wstring terminated(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// Saturates instead of wrapping: a size of 4 GiB + 1 would otherwise be cast to 1.
DWORD clamp_size(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
}

}  // namespace

std::uint32_t open(RegistryRoot root, std::u16string_view path, std::uint32_t access, std::uintptr_t& handle) {
  HKEY key = nullptr;
  const LSTATUS status = RegOpenKeyExW(root_key(root), terminated(path).c_str(), 0, access, &key);
  // On failure the caller's handle keeps its old value, so the status has to be checked first.
  if (status == ERROR_SUCCESS) handle = reinterpret_cast<std::uintptr_t>(key);
  return static_cast<std::uint32_t>(status);
}

std::uint32_t create(RegistryRoot root, std::u16string_view path, std::uint32_t access, std::uintptr_t& handle) {
  HKEY key = nullptr;
  // Opens the key when it already exists; a new one is kept across restarts.
  const LSTATUS status = RegCreateKeyExW(root_key(root), terminated(path).c_str(), 0, nullptr,
                                         REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS) handle = reinterpret_cast<std::uintptr_t>(key);
  return static_cast<std::uint32_t>(status);
}

std::uint32_t enum_value(std::uintptr_t handle, std::uint32_t index, RegistryValueInfo& out) {
  std::wstring name(kMaxValueName, L'\0');
  // Goes in as the room including the NUL and comes back as the length without it, so it must be
  // reset for each call.
  DWORD length = kMaxValueName;
  DWORD type = 0;
  const LSTATUS status = RegEnumValueW(as_hkey(handle), index, name.data(), &length, nullptr, &type, nullptr, nullptr);
  if (status != ERROR_SUCCESS) return static_cast<std::uint32_t>(status);
  out.name.assign(name.begin(), name.begin() + length);
  out.type = type;
  return kErrorSuccess;
}

std::uint32_t enum_subkey(std::uintptr_t handle, std::uint32_t index, std::u16string& out) {
  std::wstring name(kMaxKeyName, L'\0');
  DWORD length = kMaxKeyName;
  const LSTATUS status =
      RegEnumKeyExW(as_hkey(handle), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
  if (status != ERROR_SUCCESS) return static_cast<std::uint32_t>(status);
  out.assign(name.begin(), name.begin() + length);
  return kErrorSuccess;
}

std::uint32_t query(std::uintptr_t handle, std::u16string_view name, std::span<std::uint8_t> buffer,
                    std::uint32_t& type, std::size_t& size) {
  DWORD value_type = 0;
  DWORD bytes = clamp_size(buffer.size());
  const LSTATUS status =
      RegQueryValueExW(as_hkey(handle), terminated(name).c_str(), nullptr, &value_type, buffer.data(), &bytes);
  // Type and size are handed back on failure too: with ERROR_MORE_DATA the size is what the value
  // needs, so 6000 stored bytes read into 16 report 6000 and the caller can retry.
  type = value_type;
  size = bytes;
  return static_cast<std::uint32_t>(status);
}

std::uint32_t set(std::uintptr_t handle, std::u16string_view name, std::uint32_t type,
                  std::span<const std::uint8_t> data) {
  return static_cast<std::uint32_t>(
      RegSetValueExW(as_hkey(handle), terminated(name).c_str(), 0, type, data.data(), clamp_size(data.size())));
}

void close(std::uintptr_t handle) { RegCloseKey(as_hkey(handle)); }

}  // namespace orvane::system_registry
