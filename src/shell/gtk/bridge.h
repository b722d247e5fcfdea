#pragma once

#include <string>

#include <webkit2/webkit2.h>

#include "shell/parked_calls.h"
#include "wire/bridge_message.h"

namespace orvane {

struct Bridge {
  std::string token;
  CallHandler handler;
  CallFilter waits;    // such calls run off the main loop
  ParkedCalls parked;  // last: goes first, waiting for the calls that still use the rest
};

// Defines window.orvane in the top frame and answers its messages. The message handler is
// visible to every frame, so each message must carry the token only the top-frame script
// knows; others are refused. bridge must outlive the content manager.
void install_bridge(WebKitUserContentManager* content, Bridge& bridge);

}  // namespace orvane
