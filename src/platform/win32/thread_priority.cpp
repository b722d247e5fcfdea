/*
 * Reads the calling thread's priority and lowers it to THREAD_PRIORITY_LOWEST.
 */
#include "platform/thread_priority.h"

#include <windows.h>

namespace orvane::platform {

int this_thread_priority() { return ::GetThreadPriority(::GetCurrentThread()); }

int background_thread_priority() { return THREAD_PRIORITY_LOWEST; }

bool lower_this_thread_priority() {
  const HANDLE self = ::GetCurrentThread();
  const int now = ::GetThreadPriority(self);
  // A thread already at or below the target, such as an idle one, is left alone rather than
  // raised.
  if (now != THREAD_PRIORITY_ERROR_RETURN && now <= THREAD_PRIORITY_LOWEST) return true;
  return ::SetThreadPriority(self, THREAD_PRIORITY_LOWEST) != 0;
}

}  // namespace orvane::platform
