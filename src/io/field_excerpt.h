#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fiab::io {

// How many bytes of a field a message quotes at most.
inline constexpr std::size_t kExcerptBytes = 40;

// A field of an input as a message quotes it: its first kExcerptBytes bytes,
// then "..." when there were more; a line end, a tab, a quote and a
// backslash as \n, \r, \t, \" and \\, and every other byte outside
// printable ASCII (NUL, the halves of UTF-16 text) as \xNN. Whatever the
// field holds, the message stays one line of bounded length and echoes no
// raw byte.
std::string FieldExcerpt(std::string_view field);

}  // namespace fiab::io
