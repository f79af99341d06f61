#pragma once

#include <filesystem>

#include "platform/folder.h"

namespace fiab {

// The folder the interactive program works in: lots are listed, read and
// saved in `lots` alone; a document `lots` cannot open is read from
// `documents`, the installed documents, so the program shows them when it
// is started in any directory.
class FolderWithDocuments : public Folder {
 public:
  FolderWithDocuments(Folder& lots, const Folder& documents) : lots_(lots), documents_(documents) {}

  std::string Path() const override { return lots_.Path(); }
  std::vector<FolderEntry> List() const override { return lots_.List(); }
  RecordRead ReadRecord(const std::string& name, std::span<std::uint8_t> record) const override {
    return lots_.ReadRecord(name, record);
  }
  RecordWrite WriteNewRecord(const std::string& name,
                             std::span<const std::uint8_t> record) override {
    return lots_.WriteNewRecord(name, record);
  }
  std::optional<DocumentLines> OpenDocument(const std::string& name) const override;

 private:
  Folder& lots_;
  const Folder& documents_;
};

// Where an installed program's documents are: PREFIX/share/fiabilitate for
// an executable in PREFIX/bin. Empty when the running executable cannot be
// located.
std::filesystem::path InstalledDocumentsPath();

}  // namespace fiab
