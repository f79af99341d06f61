#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_request.h"
#include "analysis/fisher_bounds.h"
#include "analysis/fit_statistics.h"
#include "analysis/lifetime_distribution.h"
#include "analysis/plot_points.h"
#include "analysis/sample.h"
#include "analysis/unit_counts.h"
#include "base/result.h"
#include "companion/historic_fit.h"

namespace fiab::companion {

// How a set of confidence bounds was found.
enum class BoundsMethod {
  kFisher,           // the observed information at the estimate
  kLikelihoodRatio,  // the profile likelihood at the chi-square(1) level
  kChiSquare,        // the chi-square law of the exponential's total time on test
};

// A fitted parameter's confidence bounds.
enum class Parameter {
  kBeta, kEta, kTheta, kMu, kSigma, kK, kAlpha, kGamma,
  kP, kBeta1, kEta1, kBeta2, kEta2,  // the two-part populations
};

struct ParameterBounds {
  Parameter parameter;
  analysis::Bounds bounds;
};

struct BoundsSet {
  BoundsMethod method;
  std::vector<ParameterBounds> parameters;  // every parameter, NaN bounds where none
  std::string missing{};                    // why the set holds no bounds; empty when it does
};

// The time by which `percent` percent have failed.
struct BLife {
  double percent;
  double t;
  std::optional<analysis::Bounds> bounds;
};

struct ReliabilityAt {
  double t;
  double R;
  std::optional<analysis::Bounds> bounds;
};

// How many starts a search from several tried, and how many of them ended
// at the best log-likelihood.
struct SearchStarts {
  int tried;
  int at_best;
};

// One fitted distribution with everything the analyze command shows of it.
struct FitReport {
  analysis::Distribution distribution = analysis::Distribution::kWeibull;  // never kAll
  analysis::FitMethod method = analysis::FitMethod::kMle;
  analysis::LifetimeDistribution fitted;
  // Every parameter in the family's order, and their covariance (the
  // inverse observed information, row by row; empty where there is none).
  std::vector<Parameter> parameter_names;
  std::vector<double> parameters;
  std::vector<double> covariance;
  std::vector<BoundsSet> bounds;  // empty: the method gives none
  // How the B-life and R(t) bounds were found, when there are any.
  BoundsMethod life_bounds_method = BoundsMethod::kFisher;
  std::vector<BLife> b_lives;
  std::vector<ReliabilityAt> reliability;
  std::optional<double> rho;  // plot correlation of the points on this family's paper
  std::optional<double> loglik;
  std::optional<double> aicc;
  std::optional<double> bic;
  std::optional<analysis::GoodnessOfFit> goodness;
  std::optional<SearchStarts> starts;  // the two-part populations
};

// A family `--distribution all` could not fit, and why.
struct RefusedFit {
  analysis::Distribution distribution;
  std::string reason;
};

// What the analyze command found for a sample.
struct AnalysisReport {
  analysis::UnitCounts counts;
  analysis::PlotPointList points;  // with the requested ranks
  std::optional<HistoricWeibull> historic;
  std::vector<FitReport> fits;  // several only for kAll: by AICc, smallest first
  std::vector<RefusedFit> refused;  // kAll: the families that could not be fitted
};

// Fits the requested distribution (or every one) by the requested method.
// Rank regression is the line on the family's own paper; gamma and the
// two-part populations, which have none, are fitted by maximum likelihood
// only. With kAll a rank method applies to every family with a paper and
// the others are fitted by maximum likelihood (each fit says by which); a
// family that cannot be fitted is listed as refused: no report, and the
// reason, only when no fit asked for can be made. The sample is taken as a value of its own,
// which is put in time order where it stands (a large one is not copied
// when it is moved in).
Result<AnalysisReport> Analyze(analysis::Sample sample, const analysis::AnalysisRequest& request);

}  // namespace fiab::companion
