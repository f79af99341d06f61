#pragma once

#include <string>

#include "analysis/sample.h"
#include "data/estimation.h"
#include "data/test_lot.h"
#include "base/result.h"

namespace fiab::io {

// The lot record a sample becomes, marked for `estimation` as the entry
// dialogue marks a new lot, or what the record cannot hold (named
// after `file_name`, the sample's file). Failure times become a lot of failure
// times, sorted, with the suspended units counted in N; they must be
// suspended at or after the last failure. Intervals become a grouped lot, its
// gaps filled by intervals without failures, its suspensions at or after the
// last interval end. Times must be whole and in 1..32767, at most 200 times
// or intervals, N at most 32767.
Result<TestLot> LotOfSample(const analysis::Sample& sample, Estimation estimation,
                                const std::string& file_name);

}  // namespace fiab::io
