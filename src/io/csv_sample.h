#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// A column whose value the reader can keep for each row's units.
enum class TagColumn : std::uint8_t { kMode, kStress };

// What a row said in its tag column. A mode is any text (its value: without
// the quotes, a doubled quote inside them as one), empty only for units
// still working; a stress is a finite real above 0.
struct RowTag {
  long line = 0;  // where the row begins: the rows' order in the file
  std::string mode;
  double stress = 0;
};

// A sample with each unit group's row tag, in lists parallel to the
// sample's: the units of `sample.timed[i]` came from the row of `timed[i]`,
// and so on for the intervals and the entries (an entry has its row's tag).
struct TaggedSample {
  analysis::Sample sample;
  std::vector<RowTag> timed;
  std::vector<RowTag> intervals;
  std::vector<RowTag> entries;
};

// The sample of a CSV text as ReadCsvSample reads it, in either form and
// with any entries, whose header must also name the tag column, and the
// value of that column on every row. With kMode, a failure of any kind
// (exact, in an interval, left-censored) must name its mode.
Result<TaggedSample> ReadTaggedCsvSample(std::string_view text, const std::string& file_name,
                                         TagColumn column);
Result<TaggedSample> ReadTaggedCsvSampleInPieces(std::string_view text,
                                                 const std::string& file_name, TagColumn column,
                                                 std::size_t piece_bytes);

}  // namespace fiab::io
