#include "platform/web/lot_folder.h"

#include <emscripten.h>

#include <filesystem>
#include <system_error>

namespace fiab {
namespace {

namespace fs = std::filesystem;

// Where the page's build puts the documents and sample lots, and where the
// folder kept in IndexedDB is mounted.
constexpr const char* kCarriedFilesDir = "/carried";
constexpr const char* kLotFolderDir = "/fiabilitate";

// Mounts the folder and fills it from IndexedDB.
EM_ASYNC_JS(void, LoadFolderFromBrowser, (const char* dir),
            { await Module.fiabPage.folder.load(UTF8ToString(dir)); });

EM_ASYNC_JS(void, SaveFolderToBrowser, (), { await Module.fiabPage.folder.save(); });

EM_JS(int, FolderChangedSinceSave, (), { return Module.fiabPage.folder.changed ? 1 : 0; });

bool IsEmptyDirectory(const fs::path& dir) {
  std::error_code error;
  return fs::is_empty(dir, error) && !error;
}

void CopyCarriedFiles(const fs::path& into) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(kCarriedFilesDir, error)) {
    fs::copy_file(entry.path(), into / entry.path().filename(), error);
  }
}

}  // namespace

void OpenLotFolder() {
  LoadFolderFromBrowser(kLotFolderDir);
  if (IsEmptyDirectory(kLotFolderDir)) CopyCarriedFiles(kLotFolderDir);
  SaveLotFolderIfChanged();
  std::error_code error;
  fs::current_path(kLotFolderDir, error);
}

void SaveLotFolderIfChanged() {
  if (FolderChangedSinceSave() != 0) SaveFolderToBrowser();
}

}  // namespace fiab
