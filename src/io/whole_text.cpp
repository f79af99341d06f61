#include "io/whole_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "base/parallel_blocks.h"
#include "platform/file_descriptor.h"

namespace fiab::io {
namespace {

// Reads [offset, offset + size) whole; false on an error or an early end.
bool ReadRange(int fd, char* into, std::size_t size, std::size_t offset) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, into, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    const auto read = static_cast<std::size_t>(got);
    into += read;
    size -= read;
    offset += read;
  }
  return true;
}

}  // namespace

Result<WholeText> ReadWholeText(const std::string& name) {
  // Standard input may be a pipe or a terminal; a named file must be an
  // ordinary one, opened without waiting, so a named pipe cannot hang the run.
  const bool is_stdin = name == "-";
  const FileDescriptor owned = is_stdin ? FileDescriptor() : OpenOrdinaryFile(AT_FDCWD, name);
  const int fd = is_stdin ? STDIN_FILENO : owned.get();
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    return Refusal{name + ": fisierul nu poate fi deschis"};
  }
  const Refusal failed{name + ": citirea fisierului a esuat"};
  WholeText text;
  std::size_t capacity = 0;
  const bool ordinary = S_ISREG(status.st_mode) && !is_stdin;
  if (ordinary) {
    // Pieces of 1 MiB, read side by side straight into the buffer.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    capacity = static_cast<std::size_t>(status.st_size);
    text.bytes_.reset(new char[std::max<std::size_t>(capacity, 1)]);
    std::atomic<bool> complete{true};
    char* const bytes = text.bytes_.get();
    ForEachBlock(
        capacity,
        [&](std::size_t begin, std::size_t end) {
          if (!ReadRange(fd, bytes + begin, end - begin, begin)) complete = false;
        },
        kPiece);
    if (!complete) return failed;
    text.size_ = capacity;
  }
  // Standard input, a pipe, or what was added to a file since its size was
  // taken: read to the end.
  char probe[1 << 16];
  while (true) {
    const ssize_t got = ordinary ? ::pread(fd, probe, sizeof probe, static_cast<off_t>(text.size_))
                                 : ::read(fd, probe, sizeof probe);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed;
    if (got == 0) break;
    const auto read = static_cast<std::size_t>(got);
    if (text.size_ + read > capacity) {
      capacity = std::max(capacity * 2, text.size_ + read);
      std::unique_ptr<char[]> larger(new char[capacity]);
      if (text.size_ > 0) std::memcpy(larger.get(), text.bytes_.get(), text.size_);
      text.bytes_ = std::move(larger);
    }
    std::memcpy(text.bytes_.get() + text.size_, probe, read);
    text.size_ += read;
  }
  return text;
}

}  // namespace fiab::io
