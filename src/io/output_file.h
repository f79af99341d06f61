#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/atomic_file.h"

namespace fiab::io {

// Whether an output may take the place of an existing file.
enum class Overwrite { kNever, kReplace };

// An output file written whole into a hidden temporary beside its name and
// synced, not yet under its name. Commit gives it the name (linked, which
// fails on an existing name, or with kReplace renamed over an ordinary
// file); dropped uncommitted it leaves nothing. So whatever happens before
// Commit, nothing of that name is created or changed.
class PendingOutput {
 public:
  Status Commit();

 private:
  friend Result<PendingOutput> StageOutputFile(const std::string&, std::string_view, Overwrite,
                                               FileCalls&);
  PendingOutput(std::string name, StagedFile staged);

  std::string name_;
  StagedFile staged_;
};

// Writes `bytes` for the file `name` (relative to the current directory) up
// to its commit; or the refusal, one line naming the file, with nothing left.
Result<PendingOutput> StageOutputFile(const std::string& name, std::string_view bytes,
                                      Overwrite overwrite, FileCalls& calls = SystemFileCalls());

}  // namespace fiab::io
