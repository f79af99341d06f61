/*
 * Finds a family's row and turns its fit into Fisher bounds by the delta method: the row gives a
 * value with its gradient, the fit's covariance a variance, and a normal interval is formed on
 * that scale.
 */
#include "analysis/life_families.h"

#include <cmath>

namespace fiab::analysis {

const FamilyRow* FindFamily(Distribution distribution) {
  // The families of the shared machinery, one row each.
  static const FamilyRow* const kRows[] = {&kNormalRow, &kLoglogisticRow, &kGumbelRow, &kGammaRow,
                                           &kWeibull3Row};
  for (const FamilyRow* row : kRows) {
    if (row->distribution == distribution) return row;
  }
  return nullptr;
}

std::optional<Bounds> FamilyBLifeBounds(const FamilyRow& row, const ModelFit& fit,
                                        double failed_fraction, double confidence) {
  const ValueAndGradient log_t = row.log_quantile(fit, failed_fraction);
  const double variance = DeltaVariance(fit, log_t.gradient);
  // A row reports t_p <= 0 as a NaN log quantile, which ends here as no bounds.
  if (!std::isfinite(log_t.value) || !std::isfinite(variance)) return std::nullopt;
  return NormalBoundsOnLogScale(log_t.value, variance, confidence);
}

Bounds FamilyReliabilityBounds(const FamilyRow& row, const ModelFit& fit, double t,
                               double confidence) {
  const ValueAndGradient u = row.standardised(fit, t);
  const Bounds u_bounds = NormalBounds(u.value, DeltaVariance(fit, u.gradient), confidence);
  // survival_of decreases, so the upper end of u gives the lower reliability and the ends swap.
  return {row.survival_of(u_bounds.upper), row.survival_of(u_bounds.lower)};
}

}  // namespace fiab::analysis
