#pragma once

#include <string>

namespace fiab::io {

// The shortest text that reads back as the same double (17 significant digits
// at most), for messages and CSV; a value that is not finite is a programming
// error.
std::string FormatShortReal(double value);

}  // namespace fiab::io
