#pragma once

namespace fiab {

struct Machine;

// Opens the menu screen, shows the title until a key is pressed and clears
// the screen for the main menu.
void ShowTitleScreen(Machine& machine);

}  // namespace fiab
