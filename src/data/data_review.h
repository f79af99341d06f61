#pragma once

#include "data/estimation.h"

namespace fiab {

class TextConsole;

// Lists a loaded lot below what the load dialogue left; a lot of failure
// times first asks again for parametric or non-parametric estimation.
// Ends with a wait for any key, after which the computation starts.
void ReviewTestLot(TextConsole& console, TestLot& lot);

}  // namespace fiab
