#pragma once

#include <cstddef>
#include <string_view>

#include "analysis/sample.h"

namespace fiab::io {

// What a plain row holds: a time alone, a time and a state, or a time, a
// state and a count.
enum class PlainColumns { kTime, kTimeState, kTimeStateCount };

// Reads the row that begins at `position` when it has the plainest form:
// digits with at most one decimal point between digits, then, as `columns`
// says, `separator` and one letter F, f, S or s, then `separator` and a
// whole count of 1 to 4294967295; and the line's end ("\n", "\r\n" or the
// text's end). On success the units are in `units`, `position` is past the
// line, and the values are those the full reader would give for the row.
// Any other row, a zero time included, gives false and leaves both alone:
// the full reader then reads it, or says what is wrong with it.
bool ReadPlainRow(std::string_view text, std::size_t& position, char separator,
                  PlainColumns columns, analysis::TimedUnits& units);

}  // namespace fiab::io
