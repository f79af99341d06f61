#include "weibull/weibull_checks.h"

#include <cmath>

#include "weibull/weibull_fitting.h"
#include "weibull/weibull_moments.h"

namespace fiab {

namespace {

constexpr CheckOutcome Refused(std::string_view reason) {
  return CheckOutcome{CheckStatus::kRefused, reason};
}

bool AllTimesEqual(const TestLot& lot, int n) {
  for (int i = 2; i <= n; ++i) {
    if (lot.FailureTimes[i] != lot.FailureTimes[1]) return false;
  }
  return true;
}

}  // namespace

CheckOutcome CheckWeibullLot(const TestLot& lot) {
  if (lot.FailureCount <= 1) return Refused(" sunt necesare cel putin doua defecte.");
  if (lot.FailureCount > kMaxEntries) return Refused(" lotul are mai mult de 200 de defecte.");
  if (lot.FailureCount > lot.ComponentCount) {
    return Refused(" lotul are mai multe defecte decat componente.");
  }
  const int n = lot.FailureCount;
  for (int i = 1; i <= n; ++i) {
    if (lot.FailureTimes[i] == 0) return Refused(" un moment de defectare este 0.");
    if (lot.FailureTimes[i] < 0) return Refused(" un moment de defectare este negativ.");
  }
  // The times are whole numbers, so distinct ones keep the line's
  // determinant well away from rounding noise.
  if (AllTimesEqual(lot, n)) return Refused(" toate momentele de defectare sunt egale.");
  return {};
}

CheckOutcome CheckWeibullParameters(const WeibullFit& fit) {
  if (!(fit.Slope >= kSmallestShape)) return Refused(" parametrul beta este prea mic.");
  const WeibullParameters parameters = ParametersOfLine(fit.Slope, fit.Intercept);
  if (!(std::isfinite(parameters.scale_power) && parameters.scale_power > 0.0 &&
        std::isfinite(parameters.ita))) {
    return Refused(" valorile parametrilor sunt prea mari.");
  }
  // Every moment the report prints must be a number a double can hold.
  WeibullFit derived = fit;
  derived.Beta = parameters.beta;
  derived.Ita = parameters.ita;
  ComputeMomentFactors(derived);
  if (!(std::isfinite(WeibullMeanTime(derived)) && std::isfinite(WeibullDispersion(derived)) &&
        std::isfinite(WeibullStdDeviation(derived)))) {
    return Refused(" valorile parametrilor sunt prea mari.");
  }
  return {};
}

CheckStatus CheckRequestedR(const RealInput& input, const WeibullFit& fit) {
  if (input.status != ReadStatus::kOk) return CheckStatus::kRefused;
  if (!(input.value > 0.0 && input.value < 1.0)) return CheckStatus::kRefused;
  if (!std::isfinite(QuantileTime(fit, input.value))) return CheckStatus::kRefused;
  return CheckStatus::kOk;
}

}  // namespace fiab
