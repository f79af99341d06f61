#pragma once

#include <string_view>

namespace fiab {

struct Machine;

// Shows a plain-text document of the machine's folder page by page on the
// open 320x200 screen: Down turns to the next page, Up goes back 42 lines,
// Esc leaves. Returns with the screen open and text centred again.
void ShowDocument(Machine& machine, std::string_view file_name);

}  // namespace fiab
