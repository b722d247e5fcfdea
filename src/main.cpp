// Orvane: starts the shell, the backend's shared state and the window, then runs until the
// window closes.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "commands/command_table.h"
#include "platform/stack_thread.h"
#include "shell/app_context.h"
#include "shell/app_shell.h"

namespace {

[[noreturn]] void fatal(const std::string& message) {
  std::fprintf(stderr, "orvane: %s\n", message.c_str());
  orvane::show_start_failure(message);
  std::exit(1);
}

constexpr std::size_t kContextStack = 8u << 20;

}  // namespace

int main(int argc, char** argv) {
  using namespace orvane;
  auto builder = create_shell(argc, argv);
  if (const auto* failure = std::get_if<Failure>(&builder)) fatal("running the application failed: " + failure->message);
  auto& shell = std::get<ShellBuilder>(builder);

  // The first refresh is the baseline the first get_metrics and get_processes measure against.
  Backend backend;
  backend.metrics.state = make_metrics_state();
  // The slow health readings start now, beside the web view's start-up, so the page's first
  // analysis finds them ready.
  backend.slow.prefetch();
  shell.handler = [&backend](std::string_view name, std::string_view args) {
    return run_command(backend, name, args);
  };
  shell.waits = [&backend](std::string_view name) { return command_would_wait(backend, name); };

  AppContext context;
  try {
    if (!run_on_stack(kContextStack, [&] { context = build_app_context(page_assets(), window_icons()); })) {
      fatal("unable to create thread with 8MiB stack");
    }
  } catch (const std::exception& e) {
    fatal(std::string("building the application context failed: ") + e.what());
  } catch (...) {
    fatal("building the application context failed");
  }

  const auto ran = run_shell(std::move(shell), context);
  if (const auto* failure = std::get_if<Failure>(&ran)) fatal("running the application failed: " + failure->message);
  return 0;
}
