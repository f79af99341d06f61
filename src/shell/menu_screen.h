#pragma once

namespace fiab {

struct Machine;

// Opens the 320x200 screen with the settings the title and the menus rely
// on: text centred both ways, colour index 0 showing shade 2. Opening resets
// both, so every return from the text console comes through here.
void OpenMenuScreen(Machine& machine);

}  // namespace fiab
