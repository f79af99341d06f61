/*
 * Strikes one numbered file call with an error or SIGKILL; the kill happens in a forked child,
 * whose wait status tells the caller whether that call was ever reached.
 */
#include "support/file_call_faults.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fiab::testing {

int RecordingFileCalls::Before(FileCall call, std::size_t& write_size) {
  const std::size_t number = calls_.size();
  // Recorded before the fault is looked at, so the struck call is in the list too.
  calls_.push_back(call);
  if (call == FileCall::kWrite && write_size > write_limit_bytes_) write_size = write_limit_bytes_;
  if (!fault_ || fault_->at_call != number) return 0;
  if (fault_->error == kKill) ::raise(SIGKILL);
  return fault_->error;
}

KilledWrite RunKilledAt(std::size_t at_call, std::size_t write_limit_bytes,
                        const std::function<void(FileCalls&)>& write) {
  const pid_t child = ::fork();
  if (child == 0) {
    RecordingFileCalls calls(FileFault{at_call, kKill}, write_limit_bytes);
    write(calls);
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return {};
  return {child, WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL};
}

}  // namespace fiab::testing
