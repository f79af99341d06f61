#pragma once

#include <string>

#include "analysis/sample.h"

namespace fiab::io {

// A sample as CSV text. Without intervals: `time,state,count`, sorted by
// time, failures before suspensions at equal times, equal rows merged. With
// intervals: `start,end,count`, the suspended units as rows with an empty end.
std::string CsvOfSample(const analysis::Sample& sample);

}  // namespace fiab::io
