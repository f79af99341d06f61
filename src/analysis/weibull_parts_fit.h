#pragma once

#include <array>
#include <span>

#include "analysis/maximize.h"
#include "analysis/normal_bounds.h"
#include "analysis/plot_points.h"
#include "analysis/sample.h"
#include "analysis/weibull_parts_parameters.h"
#include "base/result.h"

namespace fiab::analysis {

// A fit by maximum likelihood from several starts. Parts ordered so that
// eta1 <= eta2 (a defective subpopulation has one part).
struct PartsFit {
  PartsModel model;
  double p;  // the first part's fraction (mixture), the defective fraction; 1 for competing risks
  std::array<WeibullPart, 2> parts;
  double loglik;  // densities in the input's time unit
  int starts;     // starts tried
  // Of them, those whose search on all the data ended at the best lnL; on a
  // large sample that search goes on from where the start's searches on a
  // thinned and a grouped copy converged, and starts whose searches met
  // share it.
  int starts_at_best;
  // The inverse observed information in the search's coordinates, in
  // order: logit p (mixture, defective), then ln beta and ln eta of each
  // part; `size` of them.
  std::size_t size;
  std::array<Point<5>, 5> covariance;
  MaximumSearch search;  // of the best start
};

Result<PartsFit> FitWeibullParts(const Sample& sample, PartsModel model);
// The same with the sample's plot points by Benard's ranks, when the caller
// has them already.
Result<PartsFit> FitWeibullParts(const Sample& sample, std::span<const PlotPoint> benard_points,
                                 PartsModel model);

// Fisher bounds at level `confidence`: p on the logit scale, beta and eta
// on the log scale. `part` is 0 or 1.
Bounds PartsFractionBounds(const PartsFit& fit, double confidence);
Bounds PartsBetaBounds(const PartsFit& fit, std::size_t part, double confidence);
Bounds PartsEtaBounds(const PartsFit& fit, std::size_t part, double confidence);

}  // namespace fiab::analysis
