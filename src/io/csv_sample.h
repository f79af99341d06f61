#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/sample.h"
#include "base/result.h"

namespace fiab::io {

// The sample a CSV text holds, in either of its two forms: `time,state[,count]`
// (a file of one column of numbers, with or without the header `time`, is all
// failures) or `start,end,count`. The separator is found on the first line
// that is read (`;` before a tab before `,`) and must be the same on every
// line; with `;` or a tab a decimal comma is read as a point. Empty lines and
// lines beginning with `#` are skipped. `file_name` only names the file in
// messages. A large text is read in pieces that begin at a line's start,
// side by side on the machine's threads, straight into the sample's lists.
Result<analysis::Sample> ReadCsvSample(std::string_view text, const std::string& file_name);

// The same, in pieces of `piece_bytes` or a little more (each ends at a line's
// end; ReadCsvSample takes 256 KiB). Any size gives the same sample or the
// same error.
Result<analysis::Sample> ReadCsvSampleInPieces(std::string_view text,
                                                   const std::string& file_name,
                                                   std::size_t piece_bytes);

}  // namespace fiab::io
