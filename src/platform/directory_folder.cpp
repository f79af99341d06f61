#include "platform/directory_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/file_descriptor.h"

namespace fiab {
namespace {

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

bool IsDirectoryAt(int directory_fd, const std::string& name) {
  struct stat status {};
  return ::fstatat(directory_fd, name.c_str(), &status, 0) == 0 && S_ISDIR(status.st_mode);
}

RecordWrite ExistingNameOutcome(int directory_fd, const std::string& name) {
  // A directory cannot take a data file: the user is told it cannot be written.
  return IsDirectoryAt(directory_fd, name) ? RecordWrite::kNotWritable : RecordWrite::kExists;
}

constexpr std::size_t kDocumentChunk_bytes = 64 * 1024;

}  // namespace

DirectoryFolder::DirectoryFolder(std::filesystem::path path, FileCalls& calls)
    : path_(std::move(path)),
      directory_fd_(
          AboveStandardStreams(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))),
      calls_(&calls) {}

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
    // A temporary a killed save left behind is no data file.
    if (name == "." || name == ".." || IsTemporaryName(name)) continue;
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
// then gets the name by a link, which fails on an existing name: so the name
// shows either nothing or the whole record, whenever the program stops.
RecordWrite DirectoryFolder::WriteNewRecord(const std::string& name,
                                            std::span<const std::uint8_t> record) {
  StagedFile staged(directory_fd_, name, record, FilePlacement::kNewName, *calls_);
  const FileWrite written =
      staged.outcome() == FileWrite::kDone ? staged.Commit() : staged.outcome();
  switch (written) {
    case FileWrite::kDone:
      return RecordWrite::kWritten;
    case FileWrite::kNameTaken:
      return ExistingNameOutcome(directory_fd_, name);
    case FileWrite::kNotReplaceable:
    case FileWrite::kFailed:
      break;
  }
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
