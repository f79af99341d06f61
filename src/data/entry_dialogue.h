#pragma once

#include "data/test_lot.h"

namespace fiab {

class TextConsole;

// The data entry dialogue of "Executa": asks for N, the kind of estimation
// and then the failure times or the grouping intervals, storing each value
// in `lot` the moment it is typed and making the user type again, at the
// same place, every value the lot cannot take.
void EnterTestLot(TextConsole& console, TestLot& lot);

}  // namespace fiab
