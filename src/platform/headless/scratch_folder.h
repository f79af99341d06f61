#pragma once

#include <filesystem>
#include <memory>

#include "platform/directory_folder.h"

namespace fiab {

// A fresh, empty directory of its own for one run (a test, a fuzz input),
// removed with everything in it when the scratch folder goes.
class ScratchFolder {
 public:
  // A new directory under `parent` (the system's temporary directory when
  // empty); its records are written through `calls`.
  explicit ScratchFolder(const std::filesystem::path& parent = {},
                         FileCalls& calls = SystemFileCalls());
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  DirectoryFolder& folder() { return *folder_; }

 private:
  std::filesystem::path path_;
  std::unique_ptr<DirectoryFolder> folder_;
};

}  // namespace fiab
