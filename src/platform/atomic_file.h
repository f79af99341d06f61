#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_calls.h"
#include "platform/file_descriptor.h"

namespace fiab {

// Where a file written whole goes.
enum class FilePlacement {
  kNewName,  // only under a free name: linked to it, which fails on any existing entry
  kReplace,  // under a free name or in place of an ordinary file: renamed over it
};

// How writing a file whole turned out; whenever it is not kDone, nothing
// under the name was created or changed.
enum class FileWrite {
  kDone,
  kNameTaken,       // kNewName: something of that name exists and was left alone
  kNotReplaceable,  // kReplace: the name holds a directory, a pipe, a device or a link
  kFailed,          // the file could not be written whole
};

// Every temporary's name: this prefix, the process id and a count
// (".fiab-save-PID-N"). Hidden, and recognisable when a killed process left
// one behind: such a name is never listed as a data file nor written as one.
inline constexpr std::string_view kTemporaryPrefix = ".fiab-save-";
bool IsTemporaryName(std::string_view base_name);

// A file on its way to its name. Made, it has written the bytes into a new
// hidden temporary beside the name and synced them to the disc; Commit then
// gives it the name and syncs the directory. So the name shows the old
// entry (or nothing) or the whole new file, wherever the process stops.
// A temporary that is not committed is removed when this goes.
class StagedFile {
 public:
  // `name` is relative to `directory_fd` (or AT_FDCWD) and may have a
  // directory part. A new file gets the mode the umask leaves of 0666, one
  // replacing a file keeps that file's mode.
  StagedFile(int directory_fd, const std::string& name, std::span<const std::uint8_t> bytes,
             FilePlacement placement, FileCalls& calls = SystemFileCalls());
  ~StagedFile();
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;

  // kDone while the synced temporary waits for Commit; otherwise why there
  // is none (and nothing was left).
  FileWrite outcome() const { return outcome_; }
  // The error of the system call that failed, 0 when none did.
  int error_number() const { return error_number_; }
  // Links or renames the temporary to the name, then syncs the directory;
  // once, and only after a kDone staging.
  FileWrite Commit();

 private:
  void RemoveTemporary();
  FileWrite Failed(FileWrite outcome, int error_number);

  FileCalls* calls_;
  FileDescriptor directory_;
  std::string base_;
  std::string temporary_;  // empty when nothing is left to remove
  FilePlacement placement_;
  FileWrite outcome_ = FileWrite::kFailed;
  int error_number_ = 0;
};

}  // namespace fiab
