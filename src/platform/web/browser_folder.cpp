#include "platform/web/browser_folder.h"

#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fiab {
namespace {

namespace fs = std::filesystem;

// Where the page's build puts the documents and sample lots, and where the
// folder kept in IndexedDB is mounted.
constexpr const char* kCarriedFilesDir = "/carried";
constexpr const char* kFolderDir = "/fiabilitate";

// Mounts the folder and fills it from IndexedDB.
EM_ASYNC_JS(void, LoadFolderFromBrowser, (const char* dir),
            { await Module.fiabPage.folder.load(UTF8ToString(dir)); });

EM_ASYNC_JS(void, SaveFolderToBrowser, (), { await Module.fiabPage.folder.save(); });

// The folder, loaded, with the carried files when it was empty.
const char* LoadedFolder() {
  LoadFolderFromBrowser(kFolderDir);
  std::error_code error;
  if (fs::is_empty(kFolderDir, error) && !error) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kCarriedFilesDir, error)) {
      fs::copy_file(entry.path(), fs::path(kFolderDir) / entry.path().filename(), error);
    }
    SaveFolderToBrowser();
  }
  return kFolderDir;
}

bool WriteWhole(const fs::path& path, std::span<const std::uint8_t> record) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(record.data()),
             static_cast<std::streamsize>(record.size()));
  file.close();
  return static_cast<bool>(file);
}

}  // namespace

BrowserFolder::BrowserFolder() : directory_(LoadedFolder()) {}

RecordWrite BrowserFolder::WriteNewRecord(const std::string& name,
                                          std::span<const std::uint8_t> record) {
  const fs::path target = fs::path(Path()) / name;
  std::error_code error;
  const fs::file_status existing = fs::symlink_status(target, error);
  if (fs::exists(existing)) {
    // A directory cannot take a data file: the user is told it cannot be written.
    return fs::is_directory(existing) ? RecordWrite::kNotWritable : RecordWrite::kExists;
  }
  const fs::path base = target.filename();
  if (base.empty() || !fs::is_directory(target.parent_path(), error)) {
    return RecordWrite::kNotWritable;
  }
  const fs::path temporary = target.parent_path() / ("." + base.string() + ".partial");
  if (!WriteWhole(temporary, record)) {
    fs::remove(temporary, error);
    return RecordWrite::kNotWritable;
  }
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    return RecordWrite::kNotWritable;
  }
  SaveFolderToBrowser();
  return RecordWrite::kWritten;
}

}  // namespace fiab
