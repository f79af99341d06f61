/*
 * Expands a lot record into failures and suspended units, refusing records whose numbers
 * contradict each other. The units that did not fail are known only by their number,
 * ComponentCount less the failures, so a single test end has to serve for all of them. That end
 * and where it came from are kept with the sample, from which DescribeTestEnd later words them for
 * a person.
 */
#include "io/lot_sample.h"

#include <algorithm>

#include "io/shortest_number.h"

namespace fiab::io {
namespace {

using analysis::Observation;

Refusal LotError(const std::string& file_name, const std::string& what) {
  return Refusal{file_name + ": " + what};
}

// Each entry becomes a row of one unit, equal times not merged. With N 10 and failures at 100, 250
// and 250, the other 7 units are suspended at 250, or at 400 if that test end is given.
Result<LotSample> FailureTimesSample(const TestLot& lot, std::optional<double> test_end,
                                         const std::string& file_name) {
  LotSample result;
  const int failures = EntriesOf(lot.FailureCount);
  double last_failure = 0;
  for (int i = 1; i <= failures; ++i) {
    const int time = lot.FailureTimes[i];
    if (time <= 0) {
      return LotError(file_name, "timpul defectarii " + std::to_string(i) + " este " +
                                     std::to_string(time) + ", nu mai mare decat 0");
    }
    // The greatest time, not that of the last entry, so the record's times need not be sorted.
    last_failure = std::max(last_failure, static_cast<double>(time));
    result.sample.timed.push_back({static_cast<double>(time), Observation::kFailure, 1});
  }
  const int survivors = lot.ComponentCount - failures;
  if (survivors < 0) {
    return LotError(file_name, "lotul are " + std::to_string(lot.ComponentCount) +
                                   " componente si " + std::to_string(failures) + " defectari");
  }
  if (test_end) {
    if (*test_end < last_failure) {
      return LotError(file_name, "--test-end este inainte de ultima defectare");
    }
    result.test_end = *test_end;
    result.test_end_source = TestEndSource::kGiven;
  } else if (failures > 0) {
    result.test_end = last_failure;
    result.test_end_source = TestEndSource::kLastFailure;
  } else if (survivors > 0) {
    // Without a failure nothing in the record can date the surviving units. A lot with no units at
    // all does not come here: it gives an empty sample with the test end left at 0.
    return LotError(file_name, "lotul nu are defectari; sfarsitul testului se da cu --test-end");
  }
  if (survivors > 0) {
    result.sample.timed.push_back(
        {result.test_end, Observation::kSuspension, static_cast<std::uint32_t>(survivors)});
  }
  return result;
}

// Entries without failures only move the end on. Widths 100, 50 and 100 with 2, 0 and 3 failures
// and N 10 give (0, 100] with 2, (150, 250] with 3, and 5 units suspended at 250.
Result<LotSample> IntervalsSample(const TestLot& lot, std::optional<double> test_end,
                                      const std::string& file_name) {
  LotSample result;
  double end = 0;  // s(k), widened: the sums may pass 32767
  long failed = 0;
  for (int k = 1; k <= EntriesOf(lot.IntervalCount); ++k) {
    const int width = lot.IntervalWidths[k];
    const int count = lot.IntervalFailures[k];
    // A width of 0 without failures changes nothing and is let through; with failures it would
    // give an interval (s, s], which contains no time.
    if (width < 0 || count < 0 || (width == 0 && count > 0)) {
      return LotError(file_name, "intervalul " + std::to_string(k) + " are latimea " +
                                     std::to_string(width) + " si " + std::to_string(count) +
                                     " defectari");
    }
    const double start = end;
    end += width;
    failed += count;
    if (count > 0) {
      result.sample.intervals.push_back({start, end, static_cast<std::uint32_t>(count)});
    }
  }
  const long survivors = lot.ComponentCount - failed;
  if (survivors < 0) {
    return LotError(file_name, "lotul are " + std::to_string(lot.ComponentCount) +
                                   " componente si " + std::to_string(failed) + " defectari");
  }
  result.test_end = end;
  result.test_end_source = TestEndSource::kLastIntervalEnd;
  if (test_end) {
    if (*test_end < end) return LotError(file_name, "--test-end este inainte de ultimul interval");
    result.test_end = *test_end;
    result.test_end_source = TestEndSource::kGiven;
  }
  if (survivors > 0) {
    // Reached when there are no intervals or all widths are 0, and no test end above 0 was given.
    // A positive one gets such a lot past this check.
    if (result.test_end <= 0) {
      return LotError(file_name, "lotul nu are niciun interval de latime nenula");
    }
    result.sample.timed.push_back(
        {result.test_end, Observation::kSuspension, static_cast<std::uint32_t>(survivors)});
  }
  return result;
}

}  // namespace

Result<LotSample> SampleOfLot(const TestLot& lot, std::optional<double> test_end,
                                  const std::string& file_name) {
  if (HoldsFailureTimes(lot)) return FailureTimesSample(lot, test_end, file_name);
  return IntervalsSample(lot, test_end, file_name);
}

// The text is empty when the source is kNotApplicable, and ReadInput then describes the input by
// its name alone.
std::string DescribeTestEnd(const LotSample& lot_sample) {
  const std::string end = "sfarsitul testului " + FormatShortReal(lot_sample.test_end);
  switch (lot_sample.test_end_source) {
    case TestEndSource::kGiven:
      return end + " (--test-end)";
    case TestEndSource::kLastFailure:
      return end + " (ultima defectare)";
    case TestEndSource::kLastIntervalEnd:
      return end + " (sfarsitul ultimului interval)";
    case TestEndSource::kNotApplicable:
      break;
  }
  return "";
}

}  // namespace fiab::io
