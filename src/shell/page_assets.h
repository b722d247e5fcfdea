#pragma once

#include <span>
#include <string_view>

#include "shell/embedded_files.h"

namespace orvane {

inline constexpr std::string_view kPageEntry = "/index.html";

// The asset for a request path. "/" and every path not in the table answer the entry
// document, so the page's own deep links never meet a missing file. The table must hold
// kPageEntry (checked when the application context is built).
const EmbeddedFile& find_page_asset(std::span<const EmbeddedFile> table, std::string_view path);

// The table's entry document, or nullptr when it has none.
const EmbeddedFile* page_entry(std::span<const EmbeddedFile> table);

}  // namespace orvane
