#pragma once

#include <span>
#include <string>
#include <string_view>

namespace orvane {

// A well-known startup program, recognised by a fragment of its name or command.
struct CatalogRow {
  std::string_view fragment;
  std::string_view publisher;
  std::string_view impact;
  std::string_view explanation;
};

// The rows in the order they are tried.
std::span<const CatalogRow> startup_catalog();

// The value name, one space and the command, lower-cased for matching.
std::string catalog_match_text(std::string_view name, std::string_view command);

// The first row whose fragment occurs in the match text, or null.
const CatalogRow* find_catalog_row(std::string_view match_text);

}  // namespace orvane
