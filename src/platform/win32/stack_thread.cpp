#include "platform/stack_thread.h"

#include <process.h>
#include <windows.h>

#include <exception>

namespace orvane {

namespace {

struct Job {
  const std::function<void()>* fn;
  std::exception_ptr error;
};

unsigned __stdcall run_job(void* arg) {
  auto* job = static_cast<Job*>(arg);
  try {
    (*job->fn)();
  } catch (...) {
    job->error = std::current_exception();
  }
  return 0;
}

}  // namespace

bool run_on_stack(std::size_t stack_bytes, const std::function<void()>& fn) {
  Job job{&fn, nullptr};
  // The size is the reservation, so the whole stack is usable, not only the committed part.
  const auto handle = _beginthreadex(nullptr, static_cast<unsigned>(stack_bytes), run_job, &job,
                                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (handle == 0) return false;
  WaitForSingleObject(reinterpret_cast<HANDLE>(handle), INFINITE);
  CloseHandle(reinterpret_cast<HANDLE>(handle));
  if (job.error) std::rethrow_exception(job.error);
  return true;
}

}  // namespace orvane
