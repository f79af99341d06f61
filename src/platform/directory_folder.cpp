#include "platform/directory_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>
#include <utility>

namespace fiab {
namespace {

// Closes a file descriptor when it goes out of scope, unless closed before.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }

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

// Opens an ordinary file for reading. Non-blocking, so that a named pipe
// cannot hang the program; anything but an ordinary file (a directory, a
// pipe, a device) is refused as a missing file is.
FileDescriptor OpenOrdinaryFile(int directory_fd, const std::string& name) {
  FileDescriptor file(::openat(directory_fd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.is_open() && (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))) {
    return FileDescriptor(-1);
  }
  return file;
}

// Reads until `buffer` is full or the file ends; the count read, or -1.
long ReadUpTo(int fd, std::span<std::uint8_t> buffer) {
  std::size_t got = 0;
  while (got < buffer.size()) {
    const ssize_t count = ::read(fd, buffer.data() + got, buffer.size() - got);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    if (count == 0) break;
    got += static_cast<std::size_t>(count);
  }
  return static_cast<long>(got);
}

bool WriteWhole(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

// The local date and time of a moment in seconds. Converted from the
// seconds themselves, so any date the system can keep is listed; one that
// local time cannot hold shows as zeros.
std::tm LocalTimeOf(std::time_t seconds) {
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) local = std::tm{};
  return local;
}

// The entry `name` of the directory, or nothing for one that is neither an
// ordinary file nor a directory or whose status cannot be read. Symbolic
// links are followed: a link to a data file loads like the file.
std::optional<FolderEntry> EntryOf(int directory_fd, const char* name) {
  struct stat status {};
  if (::fstatat(directory_fd, name, &status, 0) != 0) return std::nullopt;
  FolderEntry entry;
  entry.name = name;
  if (S_ISREG(status.st_mode)) {
    entry.kind = EntryKind::kFile;
    entry.size_bytes = static_cast<std::uintmax_t>(status.st_size);
  } else if (S_ISDIR(status.st_mode)) {
    entry.kind = EntryKind::kDirectory;
  } else {
    return std::nullopt;
  }
  entry.changed = LocalTimeOf(status.st_mtim.tv_sec);
  return entry;
}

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

// A hidden name no other save of this process or another one uses; the
// creation with O_EXCL settles any clash.
std::string TemporaryName() {
  static std::atomic<unsigned> counter{0};
  return ".fiab-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool IsDirectoryAt(int directory_fd, const std::string& name) {
  struct stat status {};
  return ::fstatat(directory_fd, name.c_str(), &status, 0) == 0 && S_ISDIR(status.st_mode);
}

// Anything of that name, even a dangling link, counts as existing.
bool ExistsAt(int directory_fd, const std::string& name) {
  struct stat status {};
  return ::fstatat(directory_fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

RecordWrite ExistingNameOutcome(int directory_fd, const std::string& name) {
  // A directory cannot take a data file: the user is told it cannot be written.
  return IsDirectoryAt(directory_fd, name) ? RecordWrite::kNotWritable : RecordWrite::kExists;
}

constexpr int kTemporaryAttempts = 100;
constexpr std::size_t kDocumentChunk_bytes = 64 * 1024;

}  // namespace

DirectoryFolder::DirectoryFolder(std::filesystem::path path, SaveStepHook at_save_step)
    : path_(std::move(path)),
      directory_fd_(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      at_save_step_(std::move(at_save_step)) {}

DirectoryFolder::~DirectoryFolder() {
  if (directory_fd_ >= 0) ::close(directory_fd_);
}

std::vector<FolderEntry> DirectoryFolder::List() const {
  std::vector<FolderEntry> entries;
  // The listing walks its own handle, so the folder's one keeps no position.
  const int listing_fd = ::openat(directory_fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing_fd < 0) return entries;
  DIR* directory = ::fdopendir(listing_fd);
  if (directory == nullptr) {
    ::close(listing_fd);
    return entries;
  }
  while (const dirent* item = ::readdir(directory)) {
    const std::string_view name = item->d_name;
    if (name == "." || name == "..") continue;
    if (auto entry = EntryOf(directory_fd_, item->d_name)) entries.push_back(std::move(*entry));
  }
  ::closedir(directory);
  return entries;
}

RecordRead DirectoryFolder::ReadRecord(const std::string& name,
                                       std::span<std::uint8_t> record) const {
  const FileDescriptor file = OpenOrdinaryFile(directory_fd_, name);
  if (!file.is_open()) return RecordRead::kNotOpened;
  const long got = ReadUpTo(file.get(), record);
  const bool whole = got >= 0 && static_cast<std::size_t>(got) == record.size();
  return whole ? RecordRead::kRead : RecordRead::kIncomplete;
}

// The record goes to a hidden temporary beside the name, is synced, and only
// then gets the name by link(), which fails on an existing name: so the name
// shows either nothing or the whole record, whenever the program stops.
RecordWrite DirectoryFolder::WriteNewRecord(const std::string& name,
                                            std::span<const std::uint8_t> record) {
  if (ExistsAt(directory_fd_, name)) return ExistingNameOutcome(directory_fd_, name);
  const SplitName split = SplitAtLastSeparator(name);
  FileDescriptor directory(
      ::openat(directory_fd_, split.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.is_open() || split.base.empty()) return RecordWrite::kNotWritable;

  std::string temporary;
  FileDescriptor file(-1);
  for (int attempt = 0; attempt < kTemporaryAttempts && !file.is_open(); ++attempt) {
    temporary = TemporaryName();
    file = FileDescriptor(::openat(directory.get(), temporary.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.is_open() && errno != EEXIST) break;
  }
  if (!file.is_open()) return RecordWrite::kNotWritable;
  const auto step = [this](SaveStep reached) {
    if (at_save_step_) at_save_step_(reached);
  };
  step(SaveStep::kTemporaryCreated);

  const bool written = WriteWhole(file.get(), record);
  if (written) step(SaveStep::kRecordWritten);
  const bool synced = written && ::fsync(file.get()) == 0;
  if (file.Close() && synced) {
    step(SaveStep::kTemporarySynced);
    if (::linkat(directory.get(), temporary.c_str(), directory.get(), split.base.c_str(), 0) == 0) {
      step(SaveStep::kLinked);
      ::unlinkat(directory.get(), temporary.c_str(), 0);
      // The record is whole under its name whatever this says; some file
      // systems cannot sync a directory at all.
      ::fsync(directory.get());
      return RecordWrite::kWritten;
    }
  }
  const int link_error = errno;
  ::unlinkat(directory.get(), temporary.c_str(), 0);
  if (link_error == EEXIST) return ExistingNameOutcome(directory_fd_, name);
  return RecordWrite::kNotWritable;
}

std::optional<DocumentLines> DirectoryFolder::OpenDocument(const std::string& name) const {
  const FileDescriptor file = OpenOrdinaryFile(directory_fd_, name);
  if (!file.is_open()) return std::nullopt;
  std::string text;
  std::uint8_t chunk[kDocumentChunk_bytes];
  while (text.size() < DirectoryFolder::kMaxDocument_bytes) {
    const std::size_t wanted =
        std::min(sizeof chunk, DirectoryFolder::kMaxDocument_bytes - text.size());
    const long got = ReadUpTo(file.get(), {chunk, wanted});
    // Any error reading it makes it a document that cannot be opened.
    if (got < 0) return std::nullopt;
    text.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(got));
    if (static_cast<std::size_t>(got) < wanted) break;
  }
  return DocumentLines(std::move(text));
}

}  // namespace fiab
