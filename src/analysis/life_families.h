#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/analysis_request.h"
#include "analysis/model_fit.h"
#include "analysis/plot_points.h"
#include "analysis/sample.h"
#include "base/result.h"

namespace fiab::analysis {

// A parameter as the outputs name it and how its Fisher bounds are taken.
struct ParameterInfo {
  const char* name;
  ParameterScale scale;
};

// What a family's fit gives beyond the estimate: likelihood-ratio bounds,
// one pair per parameter, or why there are none.
struct FamilyFit {
  ModelFit model;
  std::optional<std::vector<Bounds>> likelihood_ratio;
  std::string likelihood_ratio_missing;
};

// One row per family fitted by the shared machinery: its parameters, its
// fit, and the two quantities the delta method bounds, each with its
// gradient in the parameters: ln t_p (NaN where t_p <= 0), and the
// standardised value u(t) of which R is the decreasing function
// `survival_of`.
struct FamilyRow {
  Distribution distribution;
  std::span<const ParameterInfo> parameters;
  Result<FamilyFit> (*fit)(const Sample& sample, double confidence);
  // The line through the plot points on the family's paper (rry or rrx):
  // the fitted law and its parameters, no covariance, a NaN loglik. Null
  // for a family fitted by maximum likelihood only.
  Result<ModelFit> (*fit_by_ranks)(std::span<const PlotPoint> points, FitMethod method);
  ValueAndGradient (*log_quantile)(const ModelFit& fit, double failed_fraction);
  ValueAndGradient (*standardised)(const ModelFit& fit, double t);
  double (*survival_of)(double u);
};

// The row of `distribution`, or nullptr for one fitted apart (weibull,
// exponential, lognormal) and for kAll.
const FamilyRow* FindFamily(Distribution distribution);

// Fisher bounds of the B-life at `failed_fraction` (delta method on ln t_p;
// nothing where t_p <= 0) and of R(t) (on the standardised value, so they
// stay in [0, 1]).
std::optional<Bounds> FamilyBLifeBounds(const FamilyRow& row, const ModelFit& fit,
                                        double failed_fraction, double confidence);
Bounds FamilyReliabilityBounds(const FamilyRow& row, const ModelFit& fit, double t,
                               double confidence);

// The rows of the families one file each defines.
extern const FamilyRow kNormalRow;
extern const FamilyRow kLoglogisticRow;
extern const FamilyRow kGumbelRow;
extern const FamilyRow kGammaRow;
extern const FamilyRow kWeibull3Row;

}  // namespace fiab::analysis
