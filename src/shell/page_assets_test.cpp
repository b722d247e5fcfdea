/*
 * Checks the lookups on a three-entry table: exact paths answer their own entry, other paths the
 * entry document.
 */
#include "shell/page_assets.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr unsigned char kBytes[] = {1};
const EmbeddedFile kTable[] = {
    {"/assets/index.js", "text/javascript; charset=utf-8", kBytes, 1, false},
    {"/assets/index.css", "text/css; charset=utf-8", kBytes, 1, false},
    {"/index.html", "text/html; charset=utf-8", kBytes, 1, false},
};

TEST(PageAssets, KnownPathsAnswerThemselvesEverythingElseTheEntryDocument) {
  // Matching is plain text comparison: different letter case, a missing leading slash or an
  // unresolved ".." each lead to the fallback.
  const struct {
    std::string_view path;
    std::string_view served;
  } cases[] = {
      {"/assets/index.js", "/assets/index.js"},
      {"/assets/index.css", "/assets/index.css"},
      {"/index.html", "/index.html"},
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/timeline/replay/42", "/index.html"},
      {"/assets/missing.js", "/index.html"},
      {"/ASSETS/INDEX.JS", "/index.html"},
      {"assets/index.js", "/index.html"},
      {"/assets/../index.html", "/index.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(find_page_asset(kTable, c.path).path, c.served) << c.path;
}

TEST(PageAssets, EntryDocumentIsFoundOnlyWhenPresent) {
  // Comparing addresses proves the result is the table's own element, not a copy.
  EXPECT_EQ(page_entry(kTable), &kTable[2]);
  // The entry document is the third element, so the first two form a table without it.
  EXPECT_EQ(page_entry(std::span(kTable, 2)), nullptr);
}

}  // namespace
}  // namespace orvane
