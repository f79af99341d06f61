#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/sample.h"
#include "base/result.h"

namespace fiab::io {

// A row of the form `time,state[,count],TAG`: its units and its tag's text.
struct TaggedRow {
  analysis::TimedUnits units;
  std::string_view tag;  // without its blanks and quotes
  char separator;        // of the file, for reading a number in the tag
};

// Takes a row; says what is wrong with its tag, or nothing.
using TaggedRowReader = std::function<std::optional<std::string>(const TaggedRow&)>;

// The rows of a CSV text of the form `time,state[,count],TAG` (header names
// case-insensitive, TAG the name given), each handed to `read_row` in the
// file's order. The separator is that of the header (`;` before a tab
// before `,`), the same on every line; with `;` or a tab a decimal comma is
// read as a point. Empty lines and lines beginning with `#` are skipped; a
// field may be in double quotes, without a separator or a line end inside.
// `file_name` only names the file in messages, which name the line and
// column of what is wrong.
Status ReadTaggedCsv(std::string_view text, const std::string& file_name, std::string_view tag,
                     const TaggedRowReader& read_row);

// A real in the whole field; with `;` or a tab a decimal comma is a point.
bool ReadTaggedReal(std::string_view text, char separator, double& value);

}  // namespace fiab::io
