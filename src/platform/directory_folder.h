#pragma once

#include <filesystem>
#include <functional>

#include "platform/folder.h"

namespace fiab {

// The steps of writing a new record, in order; a test can stop the writer
// at any of them to see what an interrupted save leaves.
enum class SaveStep {
  kTemporaryCreated,  // an empty hidden temporary exists beside the name
  kRecordWritten,     // the temporary holds the record, not yet synced
  kTemporarySynced,   // the temporary is on disc
  kLinked,            // the name exists, the temporary not yet removed
};

using SaveStepHook = std::function<void(SaveStep)>;

// A folder of the file system. Every operation goes through a handle of the
// directory opened once, so the process's current directory never matters.
// A directory that cannot be opened behaves as an empty one that takes no
// files.
class DirectoryFolder : public Folder {
 public:
  // Documents are read up to this size; the rest of a longer one is left out.
  static constexpr std::size_t kMaxDocument_bytes = 4 * 1024 * 1024;

  explicit DirectoryFolder(std::filesystem::path path, SaveStepHook at_save_step = {});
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
  SaveStepHook at_save_step_;
};

}  // namespace fiab
