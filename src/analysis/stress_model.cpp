/*
 * Supplies the stress and life-law choices of an accelerated model as plain values.
 */
#include "analysis/stress_model.h"

#include <cmath>

namespace fiab::analysis {

StressTerms TermsOfStress(StressModel model, double stress) {
  switch (model) {
    case StressModel::kArrhenius:
      return {1 / stress, 0};
    case StressModel::kEyring:
      // The offset has no coefficient to estimate: it only divides the life by S.
      return {1 / stress, -std::log(stress)};
    case StressModel::kPower:
      return {std::log(stress), 0};
    case StressModel::kExponential:
      return {stress, 0};
  }
  return {};
}

LogTimeFamily FamilyOf(AltLife life) {
  // The exponential is a Weibull of shape 1, so they share a family and HasShape tells them apart.
  return life == AltLife::kLognormal ? LogTimeFamily::kNormal
                                     : LogTimeFamily::kSmallestExtremeValue;
}

bool HasShape(AltLife life) { return life != AltLife::kExponential; }

}  // namespace fiab::analysis
