#include "platform/web/browser_folder.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/web/latin1_names.h"

namespace fiab {
namespace {

// Where the page's build puts the documents and sample lots, and where the
// folder is mounted.
constexpr const char* kCarriedFilesDir = "/carried";
constexpr const char* kFolderDir = "/fiabilitate";

// The page's answers to SaveNewFile, as RecordWrite.
constexpr int kSavedAnswer = 0;
constexpr int kExistsAnswer = 1;

// Makes the folder and fills it from storage (from the carried files first
// when storage holds none).
EM_ASYNC_JS(void, LoadFolderFromStorage, (const char* dir, const char* carried_dir),
            { await Module.fiabPage.folder.load(UTF8ToString(dir), UTF8ToString(carried_dir)); });

// Brings the folder up to what storage holds now.
EM_ASYNC_JS(void, TakeStorageChanges, (), { await Module.fiabPage.folder.takeChanges(); });

// Adds the file to storage, then to the folder; 0 saved, 1 a file of that
// name exists, 2 it could not be saved.
EM_ASYNC_JS(int, SaveNewFile, (const char* name, const std::uint8_t* bytes, int length), {
  return await Module.fiabPage.folder.saveNew(UTF8ToString(name),
                                              HEAPU8.slice(bytes, bytes + length));
});

const char* LoadedFolder() {
  LoadFolderFromStorage(kFolderDir, kCarriedFilesDir);
  return kFolderDir;
}

}  // namespace

BrowserFolder::BrowserFolder() : directory_(LoadedFolder()) {}

std::vector<FolderEntry> BrowserFolder::List() const {
  TakeStorageChanges();
  std::vector<FolderEntry> listed;
  for (FolderEntry& entry : directory_.List()) {
    if (std::optional<std::string> name = Latin1OfUtf8(entry.name)) {
      entry.name = std::move(*name);
      listed.push_back(std::move(entry));
    }
  }
  // Storage keeps no order of its own: the listing goes by name.
  std::sort(listed.begin(), listed.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return listed;
}

RecordRead BrowserFolder::ReadRecord(const std::string& name,
                                     std::span<std::uint8_t> record) const {
  TakeStorageChanges();
  return directory_.ReadRecord(Utf8OfLatin1(name), record);
}

RecordWrite BrowserFolder::WriteNewRecord(const std::string& name,
                                          std::span<const std::uint8_t> record) {
  const std::string file_name = Utf8OfLatin1(name);
  switch (SaveNewFile(file_name.c_str(), record.data(), static_cast<int>(record.size()))) {
    case kSavedAnswer:
      return RecordWrite::kWritten;
    case kExistsAnswer:
      return RecordWrite::kExists;
    default:
      return RecordWrite::kNotWritable;
  }
}

std::optional<DocumentLines> BrowserFolder::OpenDocument(const std::string& name) const {
  TakeStorageChanges();
  return directory_.OpenDocument(Utf8OfLatin1(name));
}

}  // namespace fiab
