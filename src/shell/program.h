#pragma once

namespace fiab {

struct Machine;

// The whole program on a machine: title screen, main loop, every command.
// Returns the exit code: 0 after "Abandon program", 1 when a graphics screen
// cannot be opened.
int RunProgram(Machine& machine);

}  // namespace fiab
