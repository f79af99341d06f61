#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace fiab::companion {

// The whole companion on the words of its command line (without the
// program's own name): reads them against the tables, runs the command or
// prints what was asked (help, version, manual page, completion) on `out`.
// Every message for a person is one line on `err`, through
// WriteMessageLine. Returns the exit code.
int RunCompanion(std::span<const std::string> words, std::ostream& out, std::ostream& err);

}  // namespace fiab::companion
