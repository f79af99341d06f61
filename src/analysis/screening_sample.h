#pragma once

#include <cstddef>
#include <optional>

#include "analysis/sample.h"

namespace fiab::analysis {

// A search for a maximum on a large sample is screened: it is run first on
// every k-th row of the sample (about kScreeningRows timed rows), and the
// search on all the data goes on from where that one ended, a few passes
// from its maximum instead of many. Samples of fewer than kScreenedFrom
// timed rows are searched on all the data at once.
inline constexpr std::size_t kScreenedFrom = std::size_t{1} << 16;
inline constexpr std::size_t kScreeningRows = std::size_t{1} << 14;
// The rounding level (SearchSettings::rounding_step) of a search on a
// screened sample: a likelihood summed over so many units is rounded at
// about 1e-10 of its size, so a Newton step within 1e-9 of every coordinate
// at a curved top is rounding.
inline constexpr double kScreenedRoundingStep = 1e-9;

// Every k-th timed row, interval and entry of a sample of at least
// kScreenedFrom timed rows, the k that leaves about kScreeningRows timed
// rows; nothing for a smaller sample.
std::optional<Sample> ScreeningSample(const Sample& sample);

}  // namespace fiab::analysis
