/*
 * Finds the quantile for a share of the failing units; with p = 0.4, a share of 0.95 is looked up
 * at 0.38.
 */
#include "companion/chart_time_span.h"

#include <variant>

namespace fiab::companion {

double TimeOfFailingShare(const analysis::LifetimeDistribution& fitted, double share) {
  const auto* parts = std::get_if<analysis::WeibullPartsParameters>(&fitted);
  const bool defective = parts != nullptr && parts->model == analysis::PartsModel::kDefective;
  return analysis::Quantile(fitted, defective ? share * parts->p : share);
}

}  // namespace fiab::companion
