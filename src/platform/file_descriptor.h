#pragma once

#include <string>
#include <utility>

namespace fiab {

// Owns an open file descriptor and closes it when it goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // Gives up the descriptor without closing it.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

// `fd` moved to a number above standard input, output and error (or -1 when
// it cannot be). A file opened while one of those is closed would otherwise
// take its number, and what the program prints would go into the file.
int AboveStandardStreams(int fd);

// Opens the ordinary file `name` (relative to `directory_fd`, or AT_FDCWD)
// for reading, without waiting: a named pipe cannot hang the program, and
// anything but an ordinary file (a directory, a pipe, a device, also behind
// a symbolic link) is refused as a missing file is.
FileDescriptor OpenOrdinaryFile(int directory_fd, const std::string& name);

}  // namespace fiab
