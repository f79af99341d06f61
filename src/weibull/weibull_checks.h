#pragma once

#include "data/test_lot.h"
#include "data/weibull_fit.h"
#include "dialogue/check_result.h"
#include "platform/text_console.h"
#include "weibull/gamma_integral.h"

namespace fiab {

// The smallest beta the report accepts: 2 / beta + 1 stays among the
// arguments whose Gamma a double can hold, with a step to spare for rounding.
inline constexpr double kSmallestShape = 2.0 / (kLargestGammaArgument - 2.0);

// A refusal's reason follows " Nu se poate estima distributia Weibull:" on
// the next console line.

// Whether a line can be fitted to the lot's failure times at all: at least
// two failures, at most 200 and no more than components, every time positive
// and not all times equal.
Status CheckWeibullLot(const TestLot& lot);

// Whether the parameters of an accepted line stay within what the report
// can compute and print: beta not tiny, and A = ita^beta, ita and the moments
// numbers a double can hold.
Status CheckWeibullParameters(const WeibullFit& fit);

// Whether the reliability typed at the quantile prompt is usable: a number
// strictly between 0 and 1 whose quantile time a double can hold.
CheckVerdict CheckRequestedR(const RealInput& input, const WeibullFit& fit);

}  // namespace fiab
