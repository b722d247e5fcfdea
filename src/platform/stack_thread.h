#pragma once

#include <cstddef>
#include <functional>

namespace orvane {

// Runs fn on a new thread whose stack is stack_bytes and waits for it to finish. Returns
// false when the thread cannot be created. An exception leaving fn is rethrown here.
bool run_on_stack(std::size_t stack_bytes, const std::function<void()>& fn);

}  // namespace orvane
