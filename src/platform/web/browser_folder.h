#pragma once

#include <string>

#include "platform/directory_folder.h"
#include "platform/folder.h"

namespace fiab {

// The program's folder in the browser: a directory of Emscripten's memory
// file system that mirrors the page's IndexedDB, where each file is a record
// of its own. Several tabs may have the program open at once, so storage is
// the truth: every listing and reading first takes in what other tabs saved,
// and a new record is added to storage only when no record of that name is
// there now, whoever wrote it. Nothing is ever written back from memory, so
// no tab can undo another's save. A first visit (empty storage) gets the
// documents and sample lots the page carries.
//
// The program's names are Latin-1, the browser's UTF-8: names are converted
// at this edge, and files whose names no key can type are not listed.
class BrowserFolder : public Folder {
 public:
  BrowserFolder();

  std::string Path() const override { return directory_.Path(); }
  std::vector<FolderEntry> List() const override;
  RecordRead ReadRecord(const std::string& name, std::span<std::uint8_t> record) const override;
  RecordWrite WriteNewRecord(const std::string& name,
                             std::span<const std::uint8_t> record) override;
  std::optional<DocumentLines> OpenDocument(const std::string& name) const override;

 private:
  DirectoryFolder directory_;
};

}  // namespace fiab
