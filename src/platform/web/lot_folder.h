#pragma once

namespace fiab {

// The program's current directory in the browser: a folder kept in the
// page's IndexedDB. Opening it loads what an earlier visit saved; an empty
// folder gets the documents and sample lots the page carries. Then it
// becomes the current directory.
void OpenLotFolder();

// Saves the folder to IndexedDB when a file in it was written, created,
// renamed or removed since the last save.
void SaveLotFolderIfChanged();

}  // namespace fiab
