#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace fiab {

// The system calls a file is written with, in the order a whole write
// makes them.
enum class FileCall {
  kCreate,         // the temporary, new and empty
  kChangeMode,     // the temporary gets the mode of the file it replaces
  kWrite,          // bytes into the temporary
  kSync,           // the temporary's bytes to the disc
  kClose,          // the temporary closed (a late write error shows here)
  kLink,           // the temporary's second name: the file's, which must be free
  kRename,         // the temporary renamed over the file's name
  kRemove,         // the temporary's name removed
  kSyncDirectory,  // the directory's names to the disc
};

// Every call that writes a file goes through here, so that a test can fail
// any of them with an error, shorten a write, stop the process at one, and
// see the order they came in. The calls themselves are the system's.
class FileCalls {
 public:
  virtual ~FileCalls() = default;

  // A new file `name` for writing only; it must not exist.
  int Create(int directory_fd, const char* name, mode_t mode);
  int ChangeMode(int fd, mode_t mode);
  ssize_t Write(int fd, const std::uint8_t* bytes, std::size_t size);
  int Sync(int fd);
  // Closes `fd` in any case; -1 when the close reported an error.
  int Close(int fd);
  int Link(int directory_fd, const char* from, const char* to);
  int Rename(int directory_fd, const char* from, const char* to);
  int Remove(int directory_fd, const char* name);
  int SyncDirectory(int directory_fd);

 protected:
  // Asked before each call: 0 lets it go to the system, an error number
  // fails it with that error instead. A write may be shortened by lowering
  // `write_size` (0 for the other calls).
  virtual int Before(FileCall call, std::size_t& write_size);

 private:
  int ErrorFor(FileCall call);
};

// The calls as they are, with nothing in between.
FileCalls& SystemFileCalls();

}  // namespace fiab
