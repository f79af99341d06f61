#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <utility>

namespace fiab {
namespace {

// Where a name lives: its directory part (or "." for none) and the rest.
struct SplitName {
  std::string directory;
  std::string base;
};

SplitName SplitAtLastSeparator(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {".", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

// A name no other write of this process uses; the creation, which fails on
// an existing name, settles a clash with another process or a stale one.
std::string NextTemporaryName() {
  static std::atomic<unsigned> counter{0};
  return std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
         std::to_string(counter++);
}

bool WriteAll(FileCalls& calls, int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t count = calls.Write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) {
      errno = EIO;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
  return true;
}

// What stands under `base` in the directory, not following a link; false
// when nothing does.
bool StatusOf(int directory_fd, const std::string& base, struct stat& status) {
  return ::fstatat(directory_fd, base.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

constexpr int kTemporaryAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any new file
constexpr mode_t kModeBits = 07777;

}  // namespace

bool IsTemporaryName(std::string_view base_name) { return base_name.starts_with(kTemporaryPrefix); }

StagedFile::StagedFile(int directory_fd, const std::string& name,
                       std::span<const std::uint8_t> bytes, FilePlacement placement,
                       FileCalls& calls)
    : calls_(&calls), placement_(placement) {
  const SplitName split = SplitAtLastSeparator(name);
  base_ = split.base;
  directory_ = FileDescriptor(AboveStandardStreams(
      ::openat(directory_fd, split.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
  if (!directory_.is_open()) {
    Failed(FileWrite::kFailed, errno);
    return;
  }
  // A temporary's name is never an output: a stale one stays what it is.
  if (base_.empty() || IsTemporaryName(base_)) {
    Failed(FileWrite::kFailed, 0);
    return;
  }
  struct stat existing {};
  const bool exists = StatusOf(directory_.get(), base_, existing);
  if (exists && placement == FilePlacement::kNewName) {
    Failed(FileWrite::kNameTaken, EEXIST);
    return;
  }
  if (exists && !S_ISREG(existing.st_mode)) {
    Failed(FileWrite::kNotReplaceable, 0);
    return;
  }

  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
    temporary_ = NextTemporaryName();
    fd = calls.Create(directory_.get(), temporary_.c_str(), kNewFileMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    temporary_.clear();
    Failed(FileWrite::kFailed, errno);
    return;
  }
  const bool written = (!exists || calls.ChangeMode(fd, existing.st_mode & kModeBits) == 0) &&
                       WriteAll(calls, fd, bytes) && calls.Sync(fd) == 0;
  const int write_error = errno;
  if (calls.Close(fd) != 0 || !written) {
    Failed(FileWrite::kFailed, written ? errno : write_error);
    return;
  }
  outcome_ = FileWrite::kDone;
}

StagedFile::~StagedFile() { RemoveTemporary(); }

StagedFile::StagedFile(StagedFile&& other) noexcept
    : calls_(other.calls_),
      directory_(std::move(other.directory_)),
      base_(std::move(other.base_)),
      temporary_(std::exchange(other.temporary_, {})),
      placement_(other.placement_),
      outcome_(other.outcome_),
      error_number_(other.error_number_) {}

FileWrite StagedFile::Commit() {
  assert(outcome_ == FileWrite::kDone && !temporary_.empty());
  const int dir = directory_.get();
  if (placement_ == FilePlacement::kNewName) {
    if (calls_->Link(dir, temporary_.c_str(), base_.c_str()) != 0) {
      return Failed(errno == EEXIST ? FileWrite::kNameTaken : FileWrite::kFailed, errno);
    }
    RemoveTemporary();
  } else {
    // A pipe, a device or a directory may have taken the name meanwhile.
    struct stat existing {};
    if (StatusOf(dir, base_, existing) && !S_ISREG(existing.st_mode)) {
      return Failed(FileWrite::kNotReplaceable, 0);
    }
    if (calls_->Rename(dir, temporary_.c_str(), base_.c_str()) != 0) {
      return Failed(FileWrite::kFailed, errno);
    }
    temporary_.clear();  // the temporary is the file now
  }
  // The file is whole under its name whatever this says: some file systems
  // cannot sync a directory at all.
  calls_->SyncDirectory(dir);
  return outcome_;
}

void StagedFile::RemoveTemporary() {
  if (temporary_.empty()) return;
  calls_->Remove(directory_.get(), temporary_.c_str());
  temporary_.clear();
}

FileWrite StagedFile::Failed(FileWrite outcome, int error_number) {
  RemoveTemporary();
  outcome_ = outcome;
  error_number_ = error_number;
  return outcome;
}

}  // namespace fiab
