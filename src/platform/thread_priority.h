#pragma once

namespace orvane::platform {

// The calling thread's scheduling priority on one scale for every system: a larger number
// runs first (Linux: minus the nice value; Windows: the thread priority level).
int this_thread_priority();

// The level lower_this_thread_priority brings a thread to, on the same scale.
int background_thread_priority();

// Lowers the calling thread, and only it, to the background level (Linux: nice 10; Windows:
// THREAD_PRIORITY_LOWEST), so work that can wait yields the processors to the window and
// to the user's own programs. A thread already lower stays where it is. False when the
// system refuses.
bool lower_this_thread_priority();

}  // namespace orvane::platform
