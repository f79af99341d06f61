#include "io/csv_of_sample.h"

#include <algorithm>
#include <limits>

#include "io/shortest_number.h"

namespace fiab::io {
namespace {

using analysis::IntervalUnits;
using analysis::Observation;
using analysis::TimedList;
using analysis::TimedUnits;

// Units by time, failures first at equal times.
bool ComesBefore(const TimedUnits& a, const TimedUnits& b) {
  return a.time < b.time || (a.time == b.time && a.observation == Observation::kFailure &&
                             b.observation == Observation::kSuspension);
}

// The rows sorted, with equal neighbours merged into one count.
TimedList MergedRows(TimedList rows) {
  std::stable_sort(rows.begin(), rows.end(), ComesBefore);
  TimedList merged;
  for (const TimedUnits& row : rows) {
    // A count stays within its 32 bits: a sum that would not is a row of its own.
    if (!merged.empty() && merged.back().time == row.time &&
        merged.back().observation == row.observation &&
        merged.back().count <= std::numeric_limits<std::uint32_t>::max() - row.count) {
      merged.back().count += row.count;
    } else {
      merged.push_back(row);
    }
  }
  return merged;
}

}  // namespace

std::string CsvOfSample(const analysis::Sample& sample) {
  std::string text;
  const TimedList timed = MergedRows(sample.timed);
  if (sample.intervals.empty()) {
    text = "time,state,count\n";
    for (const TimedUnits& row : timed) {
      text += FormatShortReal(row.time);
      text += row.observation == Observation::kFailure ? ",F," : ",S,";
      text += std::to_string(row.count) + "\n";
    }
    return text;
  }
  text = "start,end,count\n";
  for (const IntervalUnits& row : sample.intervals) {
    text += FormatShortReal(row.start) + "," + FormatShortReal(row.end) + "," +
            std::to_string(row.count) + "\n";
  }
  for (const TimedUnits& row : timed) {
    text += FormatShortReal(row.time) + ",," + std::to_string(row.count) + "\n";
  }
  return text;
}

}  // namespace fiab::io
