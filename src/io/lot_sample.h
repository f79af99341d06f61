#pragma once

#include <optional>
#include <string>

#include "analysis/sample.h"
#include "data/test_lot.h"
#include "base/result.h"

namespace fiab::io {

// Where the time of the units a lot counts as suspended at the end of the
// test comes from; every output says which. The companion's tables of its
// names run in this order.
enum class TestEndSource {
  kNotApplicable,    // not a lot (CSV: every suspension carries its own time)
  kLastFailure,      // failure-time lot without --test-end: its last failure time
  kGiven,            // --test-end T
  kLastIntervalEnd,  // grouped lot: the end of its last interval
};

// The sample a lot holds, and the end of the test that was used.
struct LotSample {
  analysis::Sample sample;
  double test_end = 0;  // the suspension time of the units that did not fail
  TestEndSource test_end_source = TestEndSource::kNotApplicable;
};

// A lot as the data it is. A failure-time lot gives its FailureCount failures
// and N - FailureCount units suspended at `test_end`, by default the last
// failure time. A grouped lot gives IntervalFailures[k] units failed in
// (s(k-1), s(k)], s(k) the sum of the first k widths, and the units that
// did not fail suspended at s(m). A given `test_end` may not come before the
// last failure or interval end. `file_name` only names the lot in messages.
Result<LotSample> SampleOfLot(const TestLot& lot, std::optional<double> test_end,
                                  const std::string& file_name);

// For a person: where the suspended units of the sample were taken to be.
std::string DescribeTestEnd(const LotSample& lot_sample);

}  // namespace fiab::io
