#pragma once

#include <span>

#include <webkit2/webkit2.h>

#include "shell/embedded_files.h"

namespace orvane {

// Serves the page asset table on orvane://app/, registered secure and CORS-enabled so the
// page's module scripts load. Each answer is unpacked on request and never touches the disk.
void register_page_scheme(WebKitWebContext* context, const std::span<const EmbeddedFile>& assets);

}  // namespace orvane
