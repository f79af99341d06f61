#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace fiab::companion {

inline constexpr std::string_view kProgramName = "fiabilitate-cli";

// `text` as a terminal shows it on one line, unchanged where it is
// printable: every control byte (a line end, CR, NUL, tab, DEL), every byte
// that is not part of well-formed UTF-8, and the characters that move or
// hide text (line and paragraph separators, direction marks, zero widths,
// the byte-order mark) become escapes: \n \r \t \0 or \xHH per byte. A
// backslash stays as it is, so a message that already quotes an input's
// bytes escaped (a CSV field) is not escaped twice.
std::string PrintableText(std::string_view text);

// Writes `message` (without or with its line end, with or without the
// program's name before it) as the companion's one line on `err`: the
// program's name, the message made printable, one line end. Every message
// of the companion goes through here.
void WriteMessageLine(std::ostream& err, std::string_view message);

}  // namespace fiab::companion
