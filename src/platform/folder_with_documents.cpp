/*
 * Looks for a document in `lots_` first, then in `documents_`, and derives the installed directory
 * from the executable's own path.
 */
#include "platform/folder_with_documents.h"

namespace fiab {

std::optional<DocumentLines> FolderWithDocuments::OpenDocument(const std::string& name) const {
  std::optional<DocumentLines> document = lots_.OpenDocument(name);
  return document ? std::move(document) : documents_.OpenDocument(name);
}

std::filesystem::path InstalledDocumentsPath() {
  std::error_code unknown;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", unknown);
  if (unknown || executable.empty()) return {};
  // For /usr/bin/program this gives /usr/share/fiabilitate.
  return executable.parent_path().parent_path() / "share" / "fiabilitate";
}

}  // namespace fiab
