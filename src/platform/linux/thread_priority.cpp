#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace orvane::platform {

namespace {

// Linux keeps a nice value per thread: PRIO_PROCESS with a thread id reaches only that thread.
constexpr int kBackgroundNice = 10;

int this_thread_nice() {
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
  return errno == 0 ? nice : 0;
}

}  // namespace

int this_thread_priority() { return -this_thread_nice(); }

int background_thread_priority() { return -kBackgroundNice; }

bool lower_this_thread_priority() {
  if (this_thread_nice() >= kBackgroundNice) return true;
  return ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kBackgroundNice) == 0;
}

}  // namespace orvane::platform
