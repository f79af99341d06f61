#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/file_calls.h"

namespace fiab::testing {

// The error a fault strikes a call with; kKill kills the process by SIGKILL
// just before the call, as a power cut or `kill -9` would.
inline constexpr int kKill = -1;

// A fault at one file call, counted from 0 in the order the calls come.
struct FileFault {
  std::size_t at_call = 0;
  int error = 0;
};

// File calls as the system makes them, except that each is recorded in
// order, a write takes at most `write_limit_bytes` at a time (a short write,
// as a disc nearly full or a signal gives), and one fault may strike.
class RecordingFileCalls : public FileCalls {
 public:
  explicit RecordingFileCalls(
      std::optional<FileFault> fault = std::nullopt,
      std::size_t write_limit_bytes = std::numeric_limits<std::size_t>::max())
      : fault_(fault), write_limit_bytes_(write_limit_bytes) {}

  const std::vector<FileCall>& calls() const { return calls_; }

 protected:
  int Before(FileCall call, std::size_t& write_size) override;

 private:
  std::optional<FileFault> fault_;
  std::size_t write_limit_bytes_;
  std::vector<FileCall> calls_;
};

// How a write in a child process killed at a call ended.
struct KilledWrite {
  pid_t pid = -1;
  bool killed = false;  // false: the write was done before it reached the call
};

// Runs `write` in a child process with file calls that kill it just before
// call `at_call`, and waits for it.
KilledWrite RunKilledAt(std::size_t at_call, std::size_t write_limit_bytes,
                        const std::function<void(FileCalls&)>& write);

}  // namespace fiab::testing
