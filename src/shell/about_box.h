#pragma once

namespace fiab {

struct Machine;

// The "DESPRE..." box beside the main menu: the program's title and notice,
// shown until Esc, then cleared.
void ShowAboutBox(Machine& machine);

}  // namespace fiab
