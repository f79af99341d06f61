/*
 * Guards the Weibull calculation at three points: the lot before a line is fitted, the line's
 * parameters before they are reported, and a typed reliability before its quantile is shown. The
 * first two return a refusal with its text, or an empty Status when all is well; the third gives
 * only a verdict.
 */
#include "weibull/weibull_checks.h"

#include <cmath>

#include "weibull/weibull_fitting.h"
#include "weibull/weibull_moments.h"

namespace fiab {

namespace {

// Comparing with the first time is enough, as equality carries over. For n below 2 the answer is
// true, but CheckWeibullLot has refused such a lot already.
bool AllTimesEqual(const TestLot& lot, int n) {
  for (int i = 2; i <= n; ++i) {
    if (lot.FailureTimes[i] != lot.FailureTimes[1]) return false;
  }
  return true;
}

}  // namespace

Status CheckWeibullLot(const TestLot& lot) {
  if (lot.FailureCount <= 1) return Refusal{" sunt necesare cel putin doua defecte."};
  // The count must be bounded before the loop below uses it as an index.
  if (lot.FailureCount > kMaxEntries)
    return Refusal{" lotul are mai mult de 200 de defecte."};
  if (lot.FailureCount > lot.ComponentCount) {
    return Refusal{" lotul are mai multe defecte decat componente."};
  }
  const int n = lot.FailureCount;
  for (int i = 1; i <= n; ++i) {
    if (lot.FailureTimes[i] == 0) return Refusal{" un moment de defectare este 0."};
    if (lot.FailureTimes[i] < 0)
      return Refusal{" un moment de defectare este negativ."};
  }
  // The times are whole numbers, so distinct ones keep the line's
  // determinant well away from rounding noise.
  if (AllTimesEqual(lot, n))
    return Refusal{" toate momentele de defectare sunt egale."};
  return {};
}

Status CheckWeibullParameters(const WeibullFit& fit) {
  // Written as a negation so that a NaN slope is refused too. At the limit, 2 / 169, the larger
  // Gamma argument is 170.
  if (!(fit.Slope >= kSmallestShape))
    return Refusal{" parametrul beta este prea mic."};
  const WeibullParameters parameters = ParametersOfLine(fit.Slope, fit.Intercept);
  // A very large intercept makes exp(-intercept) underflow to 0, and DeriveWeibullParameters
  // divides by this value.
  if (!(std::isfinite(parameters.scale_power) && parameters.scale_power > 0.0 &&
        std::isfinite(parameters.ita))) {
    return Refusal{" valorile parametrilor sunt prea mari."};
  }
  // Every moment the report prints must be a number a double can hold.
  WeibullFit derived = fit;
  // The trial runs on a copy, so the caller's fit is unchanged whether the check passes or not.
  derived.Beta = parameters.beta;
  derived.Ita = parameters.ita;
  ComputeMomentFactors(derived);
  if (!(std::isfinite(WeibullMeanTime(derived)) && std::isfinite(WeibullDispersion(derived)) &&
        std::isfinite(WeibullStdDeviation(derived)))) {
    return Refusal{" valorile parametrilor sunt prea mari."};
  }
  return {};
}

CheckVerdict CheckRequestedR(const RealInput& input, const WeibullFit& fit) {
  if (input.status != ReadStatus::kOk) return CheckVerdict::kRefused;
  // The ends are excluded because ln(ln(1/r)) is infinite at both; the negation also catches NaN.
  if (!(input.value > 0.0 && input.value < 1.0)) return CheckVerdict::kRefused;
  if (!std::isfinite(QuantileTime(fit, input.value))) return CheckVerdict::kRefused;
  return CheckVerdict::kAccepted;
}

}  // namespace fiab
