/*
 * Packs a sample into the 16-bit fields of a lot record, or refuses it with the reason. A sample
 * with intervals takes the grouped path, one without them the failure-time path. Both convert the
 * failures first, because the check of the suspensions needs the last failure and the total that
 * this leaves in Counts. The record keeps no suspension times: suspended units survive only as
 * ComponentCount less the failures.
 */
#include "io/lot_of_sample.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "io/shortest_number.h"

namespace fiab::io {
namespace {

using analysis::IntervalList;
using analysis::IntervalUnits;
using analysis::Observation;
using analysis::Sample;
using analysis::TimedUnits;

// The bound of the record's 16-bit fields, used alike for times, for N and for the failures of one
// interval. Raising it would let the casts to int16_t below lose values.
constexpr double kLargestWhole = std::numeric_limits<std::int16_t>::max();

Refusal CannotHold(const std::string& file_name, const std::string& what) {
  return Refusal{file_name + ": un lot nu poate tine " + what};
}

// NaN fails the first comparison and infinity the second, so with `smallest` 0 or 1 whatever
// passes is converted to int16_t exactly.
bool IsWholeTime(double time, double smallest) {
  return time >= smallest && time <= kLargestWhole && std::floor(time) == time;
}

// Units counted in N: wider than the record so that the check sees any sum.
struct Counts {
  unsigned long long failures = 0;
  unsigned long long suspended = 0;
  double last_failure = 0;  // or the last interval end
};

// Call it once the failures are counted, since it reads both last_failure and failures. Suspension
// times need not be whole, as only their units are kept: after a last failure at 500, units at 500
// or 512.5 pass and units at 499 are refused. Its bound on N is what lets both callers narrow the
// sum to int16_t.
Status CheckSuspensions(const Sample& sample, Counts& counts,
                                          const std::string& file_name,
                                          const std::string& end_name) {
  for (const TimedUnits& units : sample.timed) {
    if (units.observation != Observation::kSuspension) continue;
    if (units.time < counts.last_failure) {
      return CannotHold(file_name, "unitati suspendate inainte de " + end_name + " (la " +
                                       FormatShortReal(units.time) + ")");
    }
    counts.suspended += units.count;
  }
  if (counts.failures + counts.suspended > static_cast<unsigned long long>(kLargestWhole)) {
    return CannotHold(file_name, "mai mult de 32767 de componente");
  }
  return {};
}

Result<TestLot> FailureTimesLot(const Sample& sample, Estimation estimation,
                                    const std::string& file_name) {
  std::vector<double> failures;
  Counts counts;
  for (const TimedUnits& units : sample.timed) {
    if (units.observation != Observation::kFailure) continue;
    if (!IsWholeTime(units.time, 1)) {
      return CannotHold(file_name, "timpul " + FormatShortReal(units.time) +
                                       " (numai timpi intregi intre 1 si 32767)");
    }
    counts.failures += units.count;
    // Tested before the insert, so that a row with a count in the billions is refused instead of
    // being spread out in memory, and the list never outgrows the record.
    if (counts.failures > static_cast<unsigned long long>(kMaxEntries)) {
      return CannotHold(file_name, "mai mult de 200 de defectari");
    }
    failures.insert(failures.end(), units.count, units.time);
    counts.last_failure = std::max(counts.last_failure, units.time);
  }
  if (const Status error = CheckSuspensions(sample, counts, file_name, "ultima defectare"); !error) {
    return error.refusal();
  }
  // Rows may come in any order. Two units at 300 followed by one at 100 become entries 1 to 3 with
  // 100, 300 and 300; the record's lists are filled from 1, not 0.
  std::sort(failures.begin(), failures.end());
  TestLot lot;
  lot.ComponentCount = static_cast<std::int16_t>(counts.failures + counts.suspended);
  // As the entry dialogue marks them: p sets only the parametric flag.
  lot.IsParametric = estimation == Estimation::kParametric;
  lot.IsPointwise = !lot.IsParametric;
  for (std::size_t i = 0; i < failures.size(); ++i) {
    lot.FailureTimes[static_cast<int>(i) + 1] = static_cast<std::int16_t>(failures[i]);
  }
  lot.FailureCount = static_cast<std::int16_t>(failures.size());
  return lot;
}

// The record holds widths, not ends, so each interval must begin where the one before it ended,
// and a gap becomes an entry without failures. For example, (100, 200] with 3 failures and (300,
// 400] with 2 become four widths of 100 with 0, 3, 0 and 2 failures.
Result<TestLot> IntervalsLot(const Sample& sample, Estimation estimation,
                                 const std::string& file_name) {
  if (estimation == Estimation::kParametric) {
    return CannotHold(file_name, "intervale cu estimare parametrica (p cere timpi de defectare)");
  }
  const bool has_failure_times = std::any_of(sample.timed.begin(), sample.timed.end(), [](auto& u) {
    return u.observation == Observation::kFailure;
  });
  if (has_failure_times) return CannotHold(file_name, "si timpi de defectare si intervale");
  IntervalList intervals = sample.intervals;
  // Sorting by start and then by end puts equal intervals next to each other; the test for a
  // repeat looks only at the one just before.
  std::sort(intervals.begin(), intervals.end(), [](const IntervalUnits& a, const IntervalUnits& b) {
    return a.start < b.start || (a.start == b.start && a.end < b.end);
  });
  TestLot lot;
  Counts counts;
  int count = 0;
  double last_start = 0;
  for (const IntervalUnits& interval : intervals) {
    if (!IsWholeTime(interval.start, 0) || !IsWholeTime(interval.end, 1)) {
      return CannotHold(file_name, "intervalul (" + FormatShortReal(interval.start) + ", " +
                                       FormatShortReal(interval.end) +
                                       "] (numai capete intregi intre 0 si 32767)");
    }
    // The same interval twice adds its units to the first.
    const bool repeats =
        count > 0 && interval.start == last_start && interval.end == counts.last_failure;
    // A repeat also starts before the last end, so it has to be excepted here. After (0, 100],
    // another (0, 100] passes, while (50, 150] is refused.
    if (interval.start < counts.last_failure && !repeats) {
      return CannotHold(file_name,
                        "intervale care se suprapun (la " + FormatShortReal(interval.start) + ")");
    }
    const bool gap = interval.start > counts.last_failure;
    // Worked out before either write below, so that neither can pass the last entry. Gaps use up
    // entries too: 101 intervals that are all apart need at least 201.
    const int needed = count + (repeats ? 0 : 1) + (gap ? 1 : 0);
    if (needed > kMaxEntries) return CannotHold(file_name, "mai mult de 200 de intervale");
    if (gap) {
      lot.IntervalWidths[++count] = static_cast<std::int16_t>(interval.start - counts.last_failure);
    }
    if (!repeats) {
      lot.IntervalWidths[++count] = static_cast<std::int16_t>(interval.end - interval.start);
    }
    // A repeat adds to what its first occurrence left, so a new entry relies on the zero of a
    // fresh TestLot. The sum is made in a wide type: 20000 and 20000 give 40000 and are refused
    // rather than wrapped.
    const unsigned long long in_interval =
        static_cast<unsigned long long>(lot.IntervalFailures[count]) + interval.count;
    if (in_interval > static_cast<unsigned long long>(kLargestWhole)) {
      return CannotHold(file_name, "mai mult de 32767 de defectari intr-un interval");
    }
    lot.IntervalFailures[count] = static_cast<std::int16_t>(in_interval);
    counts.failures += interval.count;
    counts.last_failure = interval.end;
    last_start = interval.start;
  }
  if (const Status error =
          CheckSuspensions(sample, counts, file_name, "sfarsitul ultimului interval");
      !error) {
    return error.refusal();
  }
  lot.ComponentCount = static_cast<std::int16_t>(counts.failures + counts.suspended);
  lot.IntervalCount = static_cast<std::int16_t>(count);
  return lot;
}

}  // namespace

Result<TestLot> LotOfSample(const Sample& sample, Estimation estimation,
                                const std::string& file_name) {
  if (sample.intervals.empty()) return FailureTimesLot(sample, estimation, file_name);
  return IntervalsLot(sample, estimation, file_name);
}

}  // namespace fiab::io
