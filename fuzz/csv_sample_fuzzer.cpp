// Reads arbitrary bytes as a CSV of a life test. Read in small pieces (as a
// large file is), the text must give the same units or the same error as
// read whole. A text that is read must give only units the analysis can
// take (finite times above 0, interval starts from 0, ends after starts,
// counts of at least 1), and written back as CSV it must read again as the
// same number of units; when it fits a lot record, the record must decode
// to the same lot.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "data/lot_record.h"
#include "io/csv_of_sample.h"
#include "io/csv_sample.h"
#include "io/lot_of_sample.h"

namespace {

using fiab::analysis::Sample;

void Require(bool condition) {
  if (!condition) std::abort();
}

std::uint64_t UnitsOf(const Sample& sample) {
  std::uint64_t units = 0;
  for (const auto& row : sample.timed) units += row.count;
  for (const auto& row : sample.intervals) units += row.count;
  return units;
}

bool SameUnits(const Sample& a, const Sample& b) {
  const auto same_timed = [](const auto& x, const auto& y) {
    return x.time == y.time && x.observation == y.observation && x.count == y.count;
  };
  const auto same_interval = [](const auto& x, const auto& y) {
    return x.start == y.start && x.end == y.end && x.count == y.count;
  };
  return std::equal(a.timed.begin(), a.timed.end(), b.timed.begin(), b.timed.end(), same_timed) &&
         std::equal(a.intervals.begin(), a.intervals.end(), b.intervals.begin(), b.intervals.end(),
                    same_interval);
}

bool SameReading(const fiab::Result<Sample>& a, const fiab::Result<Sample>& b) {
  if (!a || !b) return !a && !b && a.reason() == b.reason();
  return SameUnits(*a, *b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = fiab::io::ReadCsvSample(text, "fuzz.csv");
  const std::size_t piece_bytes = 1 + (size > 0 ? data[0] % 32 : 0);
  Require(SameReading(read, fiab::io::ReadCsvSampleInPieces(text, "fuzz.csv", piece_bytes)));
  if (!read) return 0;
  const Sample& sample = *read;
  for (const auto& row : sample.timed) {
    Require(std::isfinite(row.time) && row.time > 0 && row.count >= 1);
  }
  for (const auto& row : sample.intervals) {
    Require(std::isfinite(row.end) && row.start >= 0 && row.end > row.start && row.count >= 1);
  }
  const auto again = fiab::io::ReadCsvSample(fiab::io::CsvOfSample(sample), "again.csv");
  Require(again && UnitsOf(*again) == UnitsOf(sample));
  const auto lot = fiab::io::LotOfSample(sample, fiab::Estimation::kNonParametric, "fuzz.csv");
  if (lot) Require(fiab::DecodeLotRecord(fiab::EncodeLotRecord(*lot)) == *lot);
  return 0;
}
