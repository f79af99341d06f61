#pragma once

#include "data/test_lot.h"

namespace fiab {

class Folder;
class TextConsole;

// The heading with the folder's path and one line for every file or
// subdirectory in it whose name has no extension, in the folder's order.
void ListDataFiles(TextConsole& console, const Folder& folder);

// The save dialogue: writes `lot` to a new data file named by the user.
// An existing file is never replaced, and no partly written file is left.
void SaveTestLot(TextConsole& console, Folder& folder, const TestLot& lot);

// The load dialogue: replaces `lot` with the one a data file named by the
// user holds; a file that holds no valid lot leaves `lot` as it was.
void LoadTestLot(TextConsole& console, const Folder& folder, TestLot& lot);

}  // namespace fiab
