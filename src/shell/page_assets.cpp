/*
 * Finds packed page files by exact path in a linear scan, with the entry document standing in for
 * paths not found.
 */
#include "shell/page_assets.h"

#include <algorithm>

namespace orvane {

const EmbeddedFile* page_entry(std::span<const EmbeddedFile> table) {
  const auto it = std::find_if(table.begin(), table.end(), [](const EmbeddedFile& f) { return f.path == kPageEntry; });
  // Points into the caller's table, so it is valid only while that storage lives.
  return it == table.end() ? nullptr : &*it;
}

const EmbeddedFile& find_page_asset(std::span<const EmbeddedFile> table, std::string_view path) {
  const auto it = std::find_if(table.begin(), table.end(), [&](const EmbeddedFile& f) { return f.path == path; });
  return it == table.end() ? *page_entry(table) : *it;
}

}  // namespace orvane
