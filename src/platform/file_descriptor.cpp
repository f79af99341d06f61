/*
 * Opens files for reading and keeps descriptors clear of the standard streams.
 */
#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fiab {
namespace {

constexpr int kFirstFreeNumber = 3;  // after standard input, output and error

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

int AboveStandardStreams(int fd) {
  if (fd < 0 || fd >= kFirstFreeNumber) return fd;
  // Takes the lowest free number from 3 up; the old descriptor is closed even when this fails.
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kFirstFreeNumber);
  ::close(fd);
  return moved;
}

FileDescriptor OpenOrdinaryFile(int directory_fd, const std::string& name) {
  FileDescriptor file(AboveStandardStreams(
      ::openat(directory_fd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)));
  struct stat status {};
  // Checks the open descriptor, not the name, so the file tested is the one read.
  if (file.is_open() && (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))) {
    return FileDescriptor();
  }
  return file;
}

}  // namespace fiab
