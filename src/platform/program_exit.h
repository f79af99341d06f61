#pragma once

namespace fiab {

// Thrown to end the program from wherever it stands (a graphics screen that
// cannot be opened); RunProgram catches it and returns the code.
struct ProgramExit {
  int exit_code;
};

}  // namespace fiab
