#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace orvane {

// One file the build packed into the executable.
struct EmbeddedFile {
  std::string_view path;         // "/index.html" for a page asset, "32.png" for an icon
  std::string_view contentType;  // sent with the file, e.g. "text/html; charset=utf-8"
  std::span<const unsigned char> bytes;
  std::size_t size = 0;  // unpacked size
  bool brotli = false;   // bytes are Brotli-compressed (RFC 7932)
};

// Generated at build time (cmake/embed_files.py): the page's files, Brotli-compressed, sorted
// by path; and the window icon images as PNG, smallest first.
std::span<const EmbeddedFile> page_assets();
std::span<const EmbeddedFile> window_icons();

// The file's bytes as they were before packing. Fails on data that does not unpack to the
// recorded size.
Result<std::string> unpack_file(const EmbeddedFile& file);

}  // namespace orvane
