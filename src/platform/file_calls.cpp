/*
 * Sends each step of writing a file to the system after asking the Before hook, which can put an
 * error in its place. A refused call returns -1 with errno set, as a failed system call does, so
 * callers need only one way of handling errors.
 */
#include "platform/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_descriptor.h"

namespace fiab {
namespace {

int Failed(int error) {
  errno = error;
  return -1;
}

}  // namespace

int FileCalls::Before(FileCall, std::size_t&) { return 0; }

int FileCalls::ErrorFor(FileCall call) {
  // Before takes a size by reference; only Write has one to offer, so the other calls pass a 0
  // that is then dropped.
  std::size_t no_bytes = 0;
  return Before(call, no_bytes);
}

int FileCalls::Create(int directory_fd, const char* name, mode_t mode) {
  if (const int error = ErrorFor(FileCall::kCreate)) return Failed(error);
  // O_EXCL makes the call fail when the name is taken, even by a dangling symbolic link.
  return AboveStandardStreams(
      ::openat(directory_fd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode));
}

int FileCalls::ChangeMode(int fd, mode_t mode) {
  if (const int error = ErrorFor(FileCall::kChangeMode)) return Failed(error);
  return ::fchmod(fd, mode);
}

ssize_t FileCalls::Write(int fd, const std::uint8_t* bytes, std::size_t size) {
  std::size_t allowed = size;
  if (const int error = Before(FileCall::kWrite, allowed)) return Failed(error);
  // The hook can shorten a write but not lengthen it, so the call never reads past `size` bytes.
  return ::write(fd, bytes, allowed < size ? allowed : size);
}

int FileCalls::Sync(int fd) {
  if (const int error = ErrorFor(FileCall::kSync)) return Failed(error);
  return ::fsync(fd);
}

int FileCalls::Close(int fd) {
  const int error = ErrorFor(FileCall::kClose);
  // The descriptor is closed even when the hook asks for an error, so none leaks; errno is set
  // afterwards, since the close may change it.
  const int closed = ::close(fd);
  return error != 0 ? Failed(error) : closed;
}

int FileCalls::Link(int directory_fd, const char* from, const char* to) {
  if (const int error = ErrorFor(FileCall::kLink)) return Failed(error);
  // Fails when `to` exists, unlike the rename below, which replaces it.
  return ::linkat(directory_fd, from, directory_fd, to, 0);
}

int FileCalls::Rename(int directory_fd, const char* from, const char* to) {
  if (const int error = ErrorFor(FileCall::kRename)) return Failed(error);
  return ::renameat(directory_fd, from, directory_fd, to);
}

int FileCalls::Remove(int directory_fd, const char* name) {
  if (const int error = ErrorFor(FileCall::kRemove)) return Failed(error);
  return ::unlinkat(directory_fd, name, 0);
}

int FileCalls::SyncDirectory(int directory_fd) {
  if (const int error = ErrorFor(FileCall::kSyncDirectory)) return Failed(error);
  return ::fsync(directory_fd);
}

FileCalls& SystemFileCalls() {
  static FileCalls calls;
  return calls;
}

}  // namespace fiab
