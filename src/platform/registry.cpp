/*
 * Sends each registry call to the in-memory registry when one is given and to the system's
 * otherwise, so callers use the same functions for both. Opening or creating yields a RegistryKey
 * that remembers which side issued its handle, and later calls and the final close follow that
 * memory pointer. Names holding a NUL are turned away before either side sees them. An in-memory
 * registry must therefore outlive the keys opened from it.
 */
#include "platform/registry.h"

#include <algorithm>

#include "platform/memory_registry.h"
#include "platform/system_registry.h"

namespace orvane {

namespace {

// Windows names end at the first NUL, so a name with an inner NUL would reach a different
// key or value than the one asked for; no such name exists.
bool has_nul(std::u16string_view text) { return text.find(u'\0') != std::u16string_view::npos; }

}  // namespace

// The move constructor in the header also runs through here, starting from a key that is not open,
// so its close() does nothing.
RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
  // Without this test a self-move would close the handle the key is meant to keep.
  if (this != &other) {
    close();
    memory_ = other.memory_;
    handle_ = other.handle_;
    open_ = other.open_;
    // Only the open flag is cleared in the source; that is enough, because close() looks at it
    // first and leaves the copied handle alone.
    other.open_ = false;
  }
  return *this;
}

void RegistryKey::close() {
  if (!open_) return;
  // Cleared before the handle is released, which makes a second close(), or the destructor after
  // an early close, do nothing.
  open_ = false;
  if (memory_) {
    memory_->close(handle_);
  } else {
    system_registry::close(handle_);
  }
}

RegistryOutcome<RegistryKey> open_key(const Registry& registry, RegistryRoot root, std::u16string_view path,
                                      std::uint32_t access) {
  // Reading treats such a path as a key that does not exist, whereas create_key and set_value
  // answer kErrorInvalidParameter because they were asked to make something impossible.
  if (has_nul(path)) return {kErrorFileNotFound, {}};
  std::uintptr_t handle = 0;
  const std::uint32_t error = registry.memory ? registry.memory->open(root, path, access, handle)
                                              : system_registry::open(root, path, access, handle);
  if (error != kErrorSuccess) return {error, {}};
  // From here the RegistryKey owns the handle; on the error path above none is wrapped, so nothing
  // gets closed.
  return {kErrorSuccess, RegistryKey(registry.memory, handle)};
}

RegistryOutcome<RegistryKey> create_key(const Registry& registry, RegistryRoot root, std::u16string_view path,
                                        std::uint32_t access) {
  if (has_nul(path)) return {kErrorInvalidParameter, {}};
  std::uintptr_t handle = 0;
  const std::uint32_t error = registry.memory ? registry.memory->create(root, path, access, handle)
                                              : system_registry::create(root, path, access, handle);
  if (error != kErrorSuccess) return {error, {}};
  return {kErrorSuccess, RegistryKey(registry.memory, handle)};
}

RegistryOutcome<RegistryValueInfo> enum_value(const RegistryKey& key, std::uint32_t index) {
  RegistryOutcome<RegistryValueInfo> out;
  out.error = key.memory() ? key.memory()->enum_value(key.handle(), index, out.value)
                           : system_registry::enum_value(key.handle(), index, out.value);
  return out;
}

RegistryOutcome<std::u16string> enum_subkey(const RegistryKey& key, std::uint32_t index) {
  RegistryOutcome<std::u16string> out;
  out.error = key.memory() ? key.memory()->enum_subkey(key.handle(), index, out.value)
                           : system_registry::enum_subkey(key.handle(), index, out.value);
  return out;
}

// A value of 5000 bytes with the default buffer takes two rounds: 2048 bytes are too few, the
// buffer grows to max(5000, 4096) = 5000, and the second read fits.
RegistryOutcome<RegistryValue> query_value(const RegistryKey& key, std::u16string_view name,
                                           std::size_t first_buffer) {
  if (has_nul(name)) return {kErrorFileNotFound, {}};
  // An empty buffer would make Windows answer with the size only, as if it had succeeded.
  std::vector<std::uint8_t> buffer(std::max<std::size_t>(first_buffer, 1));
  for (;;) {
    std::uint32_t type = 0;
    std::size_t size = 0;
    const std::uint32_t error = key.memory() ? key.memory()->query(key.handle(), name, buffer, type, size)
                                             : system_registry::query(key.handle(), name, buffer, type, size);
    if (error == kErrorMoreData) {
      // The value may grow between two reads; always grow, so the loop ends.
      buffer.resize(std::max(size, buffer.size() * 2));
      continue;
    }
    if (error != kErrorSuccess) return {error, {}};
    // Cuts the unused tail so the data has exactly the value's length; an empty value ends up with
    // no bytes despite the one-byte minimum buffer.
    buffer.resize(std::min(size, buffer.size()));
    return {kErrorSuccess, RegistryValue{type, std::move(buffer)}};
  }
}

std::uint32_t set_value(const RegistryKey& key, std::u16string_view name, std::uint32_t type,
                        std::span<const std::uint8_t> data) {
  if (has_nul(name)) return kErrorInvalidParameter;
  return key.memory() ? key.memory()->set(key.handle(), name, type, data)
                      : system_registry::set(key.handle(), name, type, data);
}

}  // namespace orvane
