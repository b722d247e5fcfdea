#pragma once

#include <string>
#include <string_view>

#include "base/text_replace.h"
#include "platform/system_words.h"

namespace orvane {

// An expected sentence with each "{system}" replaced by this build's system name, so one
// table states a sentence for both builds.
inline std::string on_this_system(std::string_view text) {
  return replace_all(text, "{system}", system_words().system);
}

}  // namespace orvane
