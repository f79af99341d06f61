#pragma once

#include <string>

#include "platform/directory_folder.h"
#include "platform/folder.h"

namespace fiab {

// The program's folder in the browser: a directory of Emscripten's file
// system kept in the page's IndexedDB. Opening it loads what an earlier
// visit saved, and an empty one gets the documents and sample lots the page
// carries. Every record written is saved to IndexedDB before the program
// goes on, so a reload finds it.
//
// Reading and listing are the directory folder's; writing has its own way,
// since this file system has no hard links: the record goes to a hidden
// temporary, which is renamed to the name only when that is still free (the
// page runs the program alone, so nothing comes between).
class BrowserFolder : public Folder {
 public:
  BrowserFolder();

  std::string Path() const override { return directory_.Path(); }
  std::vector<FolderEntry> List() const override { return directory_.List(); }
  RecordRead ReadRecord(const std::string& name, std::span<std::uint8_t> record) const override {
    return directory_.ReadRecord(name, record);
  }
  RecordWrite WriteNewRecord(const std::string& name,
                             std::span<const std::uint8_t> record) override;
  std::optional<DocumentLines> OpenDocument(const std::string& name) const override {
    return directory_.OpenDocument(name);
  }

 private:
  DirectoryFolder directory_;
};

}  // namespace fiab
