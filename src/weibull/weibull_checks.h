#pragma once

#include <string_view>

#include "data/test_lot.h"
#include "platform/text_console.h"
#include "weibull/weibull_fit.h"

namespace fiab {

// The smallest beta the report accepts: it keeps 2 / beta + 1 small enough
// for the Gamma integration and the moments within range.
inline constexpr double kSmallestShape = 0.02;
// The largest time the report prints in fixed notation: whole numbers up to
// here are exact in a double and still readable.
inline constexpr double kLargestPrintedTime = 1e15;

enum class CheckStatus { kOk, kRefused };

// A check's outcome; `reason` says why, to follow " Nu se poate estima
// distributia Weibull:" on the next console line.
struct CheckOutcome {
  CheckStatus status = CheckStatus::kOk;
  std::string_view reason;
};

// Whether a line can be fitted to the lot's failure times at all: at least
// two failures, at most 200 and no more than components, every time positive
// and not all times equal.
CheckOutcome CheckWeibullLot(const TestLot& lot);

// Whether the parameters of an accepted line stay within what the report
// can compute and print: beta not tiny, A = ita^beta and ita not too large.
CheckOutcome CheckWeibullParameters(const WeibullFit& fit);

// Whether the reliability typed at the quantile prompt is usable: a number
// strictly between 0 and 1 whose quantile time can be printed.
CheckStatus CheckRequestedR(const RealInput& input, const WeibullFit& fit);

}  // namespace fiab
