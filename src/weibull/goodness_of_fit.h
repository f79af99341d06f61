#pragma once

#include <array>

#include "data/list200.h"
#include "data/weibull_fit.h"
#include "dialogue/check_result.h"

namespace fiab {

// The risks tried, in the order they are tried.
inline constexpr std::array<double, 5> RiskLevels = {0.01, 0.05, 0.10, 0.15, 0.20};

// The outcome of the test; `risk` is the FitRisk of an accepted fit (0 when
// rejected).
struct FitTestResult {
  CheckVerdict verdict;
  double risk;
};

// The largest vertical distance of the points 1..n from the line (0 when n < 1).
double MaxLineDeviation(int n, const List200<double>& x, const List200<double>& y, double slope,
                        double intercept);

// Compares the points' largest distance from the fitted line with the
// critical values for n failures (n >= 2). Rejected when it exceeds the 0.01
// value; otherwise accepted at the largest risk whose value it does not exceed.
FitTestResult TestWeibullFit(const WeibullFit& fit, int n);

}  // namespace fiab
