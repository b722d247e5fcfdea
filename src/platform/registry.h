#pragma once

// The Windows registry: open, enumerate, query, create, set, close. Every call answers a
// Windows error code (0 = success). Which registry the calls reach is chosen by `Registry`:
// the system's (the default: Win32 on Windows; on Linux an empty one where every open
// answers "not found") or an in-memory one that tests fill (platform/memory_registry.h).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class MemoryRegistry;

// The system registry when `memory` is null, else that in-memory registry.
struct Registry {
  MemoryRegistry* memory = nullptr;
};

enum class RegistryRoot { current_user, local_machine };

// Value types.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegDwordBigEndian = 5;
inline constexpr std::uint32_t kRegMultiSz = 7;

// Access rights.
inline constexpr std::uint32_t kKeyRead = 0x20019;
inline constexpr std::uint32_t kKeyAllAccess = 0xF003F;

// Windows error codes the callers tell apart.
inline constexpr std::uint32_t kErrorSuccess = 0;
inline constexpr std::uint32_t kErrorFileNotFound = 2;
inline constexpr std::uint32_t kErrorAccessDenied = 5;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;
inline constexpr std::uint32_t kErrorMoreData = 234;
inline constexpr std::uint32_t kErrorNoMoreItems = 259;

// An open key; closes itself on every path. Move-only.
class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(MemoryRegistry* memory, std::uintptr_t handle) : memory_(memory), handle_(handle), open_(true) {}
  RegistryKey(RegistryKey&& other) noexcept { *this = std::move(other); }
  RegistryKey& operator=(RegistryKey&& other) noexcept;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() { close(); }

  void close();
  bool is_open() const { return open_; }
  MemoryRegistry* memory() const { return memory_; }
  std::uintptr_t handle() const { return handle_; }

 private:
  MemoryRegistry* memory_ = nullptr;
  std::uintptr_t handle_ = 0;
  bool open_ = false;
};

// A call's Windows error code and, when it is 0, its value.
template <class T>
struct RegistryOutcome {
  std::uint32_t error = kErrorSuccess;
  T value{};
  bool ok() const { return error == kErrorSuccess; }
};

struct RegistryValueInfo {
  std::u16string name;
  std::uint32_t type = 0;
};

struct RegistryValue {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

RegistryOutcome<RegistryKey> open_key(const Registry& registry, RegistryRoot root, std::u16string_view path,
                                      std::uint32_t access);

// Opens the key, creating it (non-volatile, no class, default security) when missing.
RegistryOutcome<RegistryKey> create_key(const Registry& registry, RegistryRoot root, std::u16string_view path,
                                        std::uint32_t access);

// The value at `index` (name and type); kErrorNoMoreItems past the last one.
RegistryOutcome<RegistryValueInfo> enum_value(const RegistryKey& key, std::uint32_t index);

// The name of the subkey at `index`; kErrorNoMoreItems past the last one.
RegistryOutcome<std::u16string> enum_subkey(const RegistryKey& key, std::uint32_t index);

// Type and raw bytes of a value (the empty name is the key's default value). Reads into a
// buffer of first_buffer bytes and grows it while the registry reports more data.
RegistryOutcome<RegistryValue> query_value(const RegistryKey& key, std::u16string_view name,
                                           std::size_t first_buffer = 2048);

std::uint32_t set_value(const RegistryKey& key, std::u16string_view name, std::uint32_t type,
                        std::span<const std::uint8_t> data);

}  // namespace orvane
