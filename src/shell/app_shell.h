#pragma once

#include <string>

#include "base/result.h"
#include "shell/app_context.h"
#include "wire/bridge_message.h"

namespace orvane {

// The desktop shell: one native window hosting the web view, the page served from the asset
// table, and the bridge that delivers each call to the handler and sends its answer back. One
// implementation per OS.
struct ShellBuilder {
  bool automation = false;  // started with --automation: a WebDriver session may drive the window
  CallHandler handler;
  // True for a call that would wait (the run's first slow readings): the bridge runs it on a
  // thread of its own and answers when it ends; every other call runs on the event-loop thread.
  CallFilter waits;
};

// Opens the connection to the desktop and reads the automation switch.
Result<ShellBuilder> create_shell(int argc, char** argv);

// Opens the window `main` on index.html and runs the event loop until the window closes.
Result<Done> run_shell(ShellBuilder builder, const AppContext& context);

// Tells a user who sees no error stream that the program could not start (the message is
// also written there). Only where such a start is usual: Windows, from Explorer or a shortcut.
void show_start_failure(const std::string& message);

}  // namespace orvane
