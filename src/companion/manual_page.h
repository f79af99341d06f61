#pragma once

#include <string>

#include "companion/option_table.h"

namespace fiab::companion {

// The manual page fiabilitate-cli(1) in roff (man macros), made from the
// same tables and texts as --help.
std::string ManualPage(const Program& program);

}  // namespace fiab::companion
