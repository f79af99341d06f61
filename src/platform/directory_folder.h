#pragma once

#include <filesystem>

#include "platform/file_calls.h"
#include "platform/folder.h"

namespace fiab {

// A folder of the file system. Every operation goes through a handle of the
// directory opened once, so the process's current directory never matters.
// A directory that cannot be opened behaves as an empty one that takes no
// files. Records are written through `calls`, which a test may fail or
// stop at any step.
class DirectoryFolder : public Folder {
 public:
  // Documents are read up to this size; the rest of a longer one is left out.
  static constexpr std::size_t kMaxDocument_bytes = 4 * 1024 * 1024;

  explicit DirectoryFolder(std::filesystem::path path, FileCalls& calls = SystemFileCalls());
  ~DirectoryFolder() override;
  DirectoryFolder(const DirectoryFolder&) = delete;
  DirectoryFolder& operator=(const DirectoryFolder&) = delete;

  std::string Path() const override { return path_.string(); }
  std::vector<FolderEntry> List() const override;
  RecordRead ReadRecord(const std::string& name, std::span<std::uint8_t> record) const override;
  RecordWrite WriteNewRecord(const std::string& name,
                             std::span<const std::uint8_t> record) override;
  std::optional<DocumentLines> OpenDocument(const std::string& name) const override;

 private:
  std::filesystem::path path_;
  int directory_fd_;
  FileCalls* calls_;
};

}  // namespace fiab
