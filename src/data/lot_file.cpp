#include "data/lot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fiab {
namespace {

// Closes a file descriptor when it goes out of scope, unless closed before.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // Closes now: a write may only be reported by the close.
  bool Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
  }

 private:
  int fd_;
};

bool IsDirectory(const std::string& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool WriteWhole(int fd, const LotRecord& record) {
  std::size_t written = 0;
  while (written < record.size()) {
    const ssize_t count = ::write(fd, record.data() + written, record.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

// Reads until the record is full or the file ends; the count read, or -1.
long ReadUpToRecord(int fd, LotRecord& record) {
  std::size_t got = 0;
  while (got < record.size()) {
    const ssize_t count = ::read(fd, record.data() + got, record.size() - got);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    if (count == 0) break;
    got += static_cast<std::size_t>(count);
  }
  return static_cast<long>(got);
}

}  // namespace

LotFileWrite WriteNewLotFile(const std::string& name, const LotRecord& record) {
  // O_EXCL makes the check for an existing name and the creation one step,
  // so no file that appeared meanwhile can be overwritten.
  FileDescriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file.is_open()) {
    return errno == EEXIST && !IsDirectory(name) ? LotFileWrite::kExists
                                                 : LotFileWrite::kNotWritable;
  }
  const bool synced = WriteWhole(file.get(), record) && ::fsync(file.get()) == 0;
  if (file.Close() && synced) return LotFileWrite::kWritten;
  ::unlink(name.c_str());
  return LotFileWrite::kNotWritable;
}

LotFileContent ReadLotFile(const std::string& name) {
  LotFileContent content;
  // Non-blocking, so that a named pipe of that name cannot hang the dialogue.
  FileDescriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  // A directory or a device is no data file: it opens as a missing one fails.
  struct stat status {};
  if (!file.is_open() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    content.status = LotFileRead::kNotOpened;
    return content;
  }
  const long got = ReadUpToRecord(file.get(), content.record);
  const bool whole = got >= 0 && static_cast<std::size_t>(got) == kLotRecordSize;
  content.status = whole ? LotFileRead::kRead : LotFileRead::kIncomplete;
  return content;
}

}  // namespace fiab
