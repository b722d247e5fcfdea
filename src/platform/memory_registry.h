#pragma once

// An in-memory registry for tests, reached through platform/registry.h like the system's.
// Keys and value names compare ignoring ASCII letter case, as Windows' do; values and
// subkeys enumerate in the order they were created (Windows keeps no sort order either).
// It can be told to refuse calls on a key, as Windows refuses an ordinary user.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace orvane {

enum class RegistryRefusal {
  any_open,    // every open and create of the key
  write_open,  // opens and creates asking for more than KEY_READ
  set,         // writing a value into the key
};

class MemoryRegistry {
 public:
  // A Registry that reaches this one.
  Registry registry() { return Registry{this}; }

  // Test setup and inspection; these never refuse.
  void put_key(RegistryRoot root, std::u16string_view path);
  void put_value(RegistryRoot root, std::u16string_view path, std::u16string_view name, std::uint32_t type,
                 std::vector<std::uint8_t> data);
  void put_text(RegistryRoot root, std::u16string_view path, std::u16string_view name, std::u16string_view text,
                std::uint32_t type = kRegSz);
  bool remove_value(RegistryRoot root, std::u16string_view path, std::u16string_view name);
  const RegistryValue* find_value(RegistryRoot root, std::u16string_view path, std::u16string_view name) const;
  // Every later call of that kind on the key answers `error`.
  void refuse(RegistryRoot root, std::u16string_view path, RegistryRefusal what,
              std::uint32_t error = kErrorAccessDenied);
  // Enumerating the named value answers `error` (the value stays readable by name).
  void refuse_enumeration(RegistryRoot root, std::u16string_view path, std::u16string_view name,
                          std::uint32_t error);
  // Keys opened and not yet closed.
  std::size_t open_handles() const { return handles_.size(); }
  // Values written through set_value.
  std::size_t writes() const { return writes_; }

  // The primitives, with the system registry's contracts (platform/system_registry.h).
  std::uint32_t open(RegistryRoot root, std::u16string_view path, std::uint32_t access, std::uintptr_t& handle);
  std::uint32_t create(RegistryRoot root, std::u16string_view path, std::uint32_t access, std::uintptr_t& handle);
  std::uint32_t enum_value(std::uintptr_t handle, std::uint32_t index, RegistryValueInfo& out) const;
  std::uint32_t enum_subkey(std::uintptr_t handle, std::uint32_t index, std::u16string& out) const;
  std::uint32_t query(std::uintptr_t handle, std::u16string_view name, std::span<std::uint8_t> buffer,
                      std::uint32_t& type, std::size_t& size) const;
  std::uint32_t set(std::uintptr_t handle, std::u16string_view name, std::uint32_t type,
                    std::span<const std::uint8_t> data);
  void close(std::uintptr_t handle);

 private:
  struct NamedValue {
    std::u16string name;
    RegistryValue value;
  };
  struct Key {
    RegistryRoot root;
    std::u16string path;
    std::vector<NamedValue> values;
  };
  struct Refusal {
    RegistryRoot root;
    std::u16string path;
    RegistryRefusal what;
    std::uint32_t error;
  };
  struct EnumerationRefusal {
    RegistryRoot root;
    std::u16string path;
    std::u16string name;
    std::uint32_t error;
  };
  struct Handle {
    std::size_t key;
    std::uint32_t access;
  };

  std::optional<std::size_t> key_index(RegistryRoot root, std::u16string_view path) const;
  std::size_t ensure_key(RegistryRoot root, std::u16string_view path);
  std::uint32_t refusal(RegistryRoot root, std::u16string_view path, RegistryRefusal what) const;
  std::uint32_t open_handle(std::size_t key, std::uint32_t access, std::uintptr_t& handle);
  const Key* key_of(std::uintptr_t handle) const;
  static void store(Key& key, std::u16string_view name, RegistryValue value);

  std::vector<Key> keys_;
  std::vector<Refusal> refusals_;
  std::vector<EnumerationRefusal> enumeration_refusals_;
  std::map<std::uintptr_t, Handle> handles_;
  std::uintptr_t next_handle_ = 1;
  std::size_t writes_ = 0;
};

}  // namespace orvane
