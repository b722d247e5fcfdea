/*
 * Refuses a page table without its entry document before drawing the token; the spans are passed
 * on as views, so both tables must outlive the context.
 */
#include "shell/app_context.h"

#include <random>
#include <stdexcept>

#include "shell/page_assets.h"
#include "wire/bridge_message.h"

namespace orvane {

AppContext build_app_context(std::span<const EmbeddedFile> pages, std::span<const EmbeddedFile> icons) {
  if (page_entry(pages) == nullptr) throw std::runtime_error("the page asset table has no /index.html");
  std::random_device random;
  return AppContext{WindowConfig{}, pages, icons, make_bridge_token(random)};
}

}  // namespace orvane
