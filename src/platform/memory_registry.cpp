/*
 * Keeps registry keys as a flat list of (root, full path) entries, so the tree exists only in the
 * backslashes of the paths. Setup calls such as put_text fill that list directly. The handle-based
 * calls go through open or create, which first consult the recorded refusals, then hand out a
 * number mapped to a key's position and access mask. Later calls resolve that number back to the
 * key. Entries are not removed from the key list, which is what keeps the stored positions valid
 * while the list grows.
 */
#include "platform/memory_registry.h"

#include <algorithm>

namespace orvane {

namespace {

constexpr std::uint32_t kErrorInvalidHandle = 6;
// The bit that set() demands of a handle: kKeyAllAccess (0xF003F) contains it, kKeyRead (0x20019)
// does not.
constexpr std::uint32_t kKeySetValue = 0x0002;

// Only a to z change; every other code unit, accented letters included, must match exactly.
char16_t fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool same_name(std::u16string_view a, std::u16string_view b) {
  // The size test must come first: std::equal is given no end for b and would read past a shorter
  // one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return fold(x) == fold(y);
         });
}

// The name of `child` relative to `parent` when it lies directly below it.
std::optional<std::u16string_view> direct_child(std::u16string_view parent, std::u16string_view child) {
  if (parent.empty()) {
    // An empty parent is the root itself, so its children are the paths without a backslash; the
    // empty path is the root's own entry, not a child.
    if (child.empty() || child.find(u'\\') != std::u16string_view::npos) return std::nullopt;
    return child;
  }
  // The length test guards the index after it and rejects an empty child name. With parent "Run",
  // "Run\B" has its backslash at position 3 and passes, while "Runner" has an "n" there and fails.
  if (child.size() <= parent.size() + 1 || child[parent.size()] != u'\\' ||
      !same_name(child.substr(0, parent.size()), parent)) {
    return std::nullopt;
  }
  const auto rest = child.substr(parent.size() + 1);
  // A further backslash means a deeper descendant: "Run\B\Deep" leaves "B\Deep" and is not a
  // direct child of "Run".
  if (rest.find(u'\\') != std::u16string_view::npos) return std::nullopt;
  return rest;
}

}  // namespace

std::optional<std::size_t> MemoryRegistry::key_index(RegistryRoot root, std::u16string_view path) const {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].root == root && same_name(keys_[i].path, path)) return i;
  }
  return std::nullopt;
}

// Returns a position rather than a reference, because adding a key may move the whole list. An
// existing key keeps the spelling it was first created with.
std::size_t MemoryRegistry::ensure_key(RegistryRoot root, std::u16string_view path) {
  if (const auto found = key_index(root, path)) return *found;
  // Parents first, so subkeys enumerate in creation order like Windows creates them.
  if (const auto slash = path.rfind(u'\\'); slash != std::u16string_view::npos) {
    // Recursion stops at the first ancestor that exists. For "A\B\C" in an empty registry the list
    // receives "A", then "A\B", then "A\B\C".
    ensure_key(root, path.substr(0, slash));
  }
  keys_.push_back(Key{root, std::u16string(path), {}});
  // Read after the push, so parents added by the recursion are already counted.
  return keys_.size() - 1;
}

// Overwriting keeps the value's place in the enumeration order and its original name spelling;
// only a new name goes to the end.
void MemoryRegistry::store(Key& key, std::u16string_view name, RegistryValue value) {
  for (auto& v : key.values) {
    if (same_name(v.name, name)) {
      v.value = std::move(value);
      return;
    }
  }
  key.values.push_back(NamedValue{std::u16string(name), std::move(value)});
}

void MemoryRegistry::put_key(RegistryRoot root, std::u16string_view path) { ensure_key(root, path); }

void MemoryRegistry::put_value(RegistryRoot root, std::u16string_view path, std::u16string_view name,
                               std::uint32_t type, std::vector<std::uint8_t> data) {
  store(keys_[ensure_key(root, path)], name, RegistryValue{type, std::move(data)});
}

void MemoryRegistry::put_text(RegistryRoot root, std::u16string_view path, std::u16string_view name,
                              std::u16string_view text, std::uint32_t type) {
  // Builds the bytes as little-endian UTF-16 with a two-byte terminator: "z" becomes 7A 00 00 00,
  // and empty text still yields two zero bytes.
  std::vector<std::uint8_t> data;
  for (char16_t unit : text) {
    data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  data.insert(data.end(), {0, 0});
  put_value(root, path, name, type, std::move(data));
}

bool MemoryRegistry::remove_value(RegistryRoot root, std::u16string_view path, std::u16string_view name) {
  const auto index = key_index(root, path);
  if (!index) return false;
  auto& values = keys_[*index].values;
  const auto it = std::find_if(values.begin(), values.end(), [&](const NamedValue& v) { return same_name(v.name, name); });
  if (it == values.end()) return false;
  // Later values move down one place, so an enumeration already in progress sees their indexes
  // shift.
  values.erase(it);
  return true;
}

// The pointer leads into the stored value itself, so adding or removing values of that key can
// invalidate it. A missing key and a missing value both give null.
const RegistryValue* MemoryRegistry::find_value(RegistryRoot root, std::u16string_view path,
                                                std::u16string_view name) const {
  const auto index = key_index(root, path);
  if (!index) return nullptr;
  for (const auto& v : keys_[*index].values) {
    if (same_name(v.name, name)) return &v.value;
  }
  return nullptr;
}

void MemoryRegistry::refuse(RegistryRoot root, std::u16string_view path, RegistryRefusal what,
                            std::uint32_t error) {
  // Recorded by path alone: the key need not exist and is not created here.
  refusals_.push_back(Refusal{root, std::u16string(path), what, error});
}

void MemoryRegistry::refuse_enumeration(RegistryRoot root, std::u16string_view path, std::u16string_view name,
                                        std::uint32_t error) {
  enumeration_refusals_.push_back(EnumerationRefusal{root, std::u16string(path), std::u16string(name), error});
}

// The earliest matching refusal wins. kErrorSuccess means none applies, and since it is 0 the
// callers can test the result directly as a condition.
std::uint32_t MemoryRegistry::refusal(RegistryRoot root, std::u16string_view path, RegistryRefusal what) const {
  for (const auto& r : refusals_) {
    if (r.root == root && r.what == what && same_name(r.path, path)) return r.error;
  }
  return kErrorSuccess;
}

std::uint32_t MemoryRegistry::open_handle(std::size_t key, std::uint32_t access, std::uintptr_t& handle) {
  // Numbers start at 1 and count up without reusing closed ones, so a stale handle finds nothing
  // instead of reaching another key.
  handle = next_handle_++;
  handles_.emplace(handle, Handle{key, access});
  return kErrorSuccess;
}

std::uint32_t MemoryRegistry::open(RegistryRoot root, std::u16string_view path, std::uint32_t access,
                                   std::uintptr_t& handle) {
  // Checked before the lookup, so a key refused this way answers its error even when it does not
  // exist.
  if (const auto error = refusal(root, path, RegistryRefusal::any_open)) return error;
  const auto index = key_index(root, path);
  if (!index) return kErrorFileNotFound;
  // Any bit outside kKeyRead counts as asking to write: kKeyAllAccess leaves 0xD0026. Here a
  // missing key has already answered "not found" before this refusal is considered.
  if ((access & ~kKeyRead) != 0) {
    if (const auto error = refusal(root, path, RegistryRefusal::write_open)) return error;
  }
  return open_handle(*index, access, handle);
}

std::uint32_t MemoryRegistry::create(RegistryRoot root, std::u16string_view path, std::uint32_t access,
                                     std::uintptr_t& handle) {
  if (const auto error = refusal(root, path, RegistryRefusal::any_open)) return error;
  // Both refusals come before ensure_key, so a refused create leaves neither the key nor its
  // parents behind.
  if ((access & ~kKeyRead) != 0) {
    if (const auto error = refusal(root, path, RegistryRefusal::write_open)) return error;
  }
  return open_handle(ensure_key(root, path), access, handle);
}

const MemoryRegistry::Key* MemoryRegistry::key_of(std::uintptr_t handle) const {
  const auto it = handles_.find(handle);
  // The pointer is for immediate use, since adding a key may move the list; the handle itself
  // stores a position for that reason.
  return it == handles_.end() ? nullptr : &keys_[it->second.key];
}

std::uint32_t MemoryRegistry::enum_value(std::uintptr_t handle, std::uint32_t index, RegistryValueInfo& out) const {
  const Key* key = key_of(handle);
  if (!key) return kErrorInvalidHandle;
  if (index >= key->values.size()) return kErrorNoMoreItems;
  const auto& value = key->values[index];
  for (const auto& r : enumeration_refusals_) {
    // A refused value still occupies its index, so a caller can step over the error and go on with
    // the next one.
    if (r.root == key->root && same_name(r.path, key->path) && same_name(r.name, value.name)) return r.error;
  }
  out = RegistryValueInfo{value.name, value.value.type};
  return kErrorSuccess;
}

std::uint32_t MemoryRegistry::enum_subkey(std::uintptr_t handle, std::uint32_t index, std::u16string& out) const {
  const Key* key = key_of(handle);
  if (!key) return kErrorInvalidHandle;
  std::uint32_t seen = 0;
  for (const auto& candidate : keys_) {
    if (candidate.root != key->root) continue;
    const auto name = direct_child(key->path, candidate.path);
    if (!name) continue;
    // Counts only direct children on the same root, so index is a position among them and not in
    // keys_. Every call scans from the start.
    if (seen++ == index) {
      out = std::u16string(*name);
      return kErrorSuccess;
    }
  }
  return kErrorNoMoreItems;
}

std::uint32_t MemoryRegistry::query(std::uintptr_t handle, std::u16string_view name, std::span<std::uint8_t> buffer,
                                    std::uint32_t& type, std::size_t& size) const {
  const Key* key = key_of(handle);
  if (!key) return kErrorInvalidHandle;
  const auto it = std::find_if(key->values.begin(), key->values.end(),
                               [&](const NamedValue& v) { return same_name(v.name, name); });
  if (it == key->values.end()) return kErrorFileNotFound;
  const auto& data = it->value.data;
  // Type and size are filled in before the space check, so a kErrorMoreData answer tells the
  // caller how many bytes to provide.
  type = it->value.type;
  size = data.size();
  if (data.size() > buffer.size()) return kErrorMoreData;
  std::copy(data.begin(), data.end(), buffer.begin());
  return kErrorSuccess;
}

std::uint32_t MemoryRegistry::set(std::uintptr_t handle, std::u16string_view name, std::uint32_t type,
                                  std::span<const std::uint8_t> data) {
  const auto it = handles_.find(handle);
  if (it == handles_.end()) return kErrorInvalidHandle;
  // The handle's own access is judged before any refusal, so a read-only handle gets
  // kErrorAccessDenied whatever error a refusal carries.
  if ((it->second.access & kKeySetValue) == 0) return kErrorAccessDenied;
  Key& key = keys_[it->second.key];
  if (const auto error = refusal(key.root, key.path, RegistryRefusal::set)) return error;
  store(key, name, RegistryValue{type, std::vector<std::uint8_t>(data.begin(), data.end())});
  // Reached only after a successful store; the put_ setup calls do not count as writes.
  ++writes_;
  return kErrorSuccess;
}

// Erasing an unknown or already closed handle does nothing.
void MemoryRegistry::close(std::uintptr_t handle) { handles_.erase(handle); }

}  // namespace orvane
