#include "companion/analyze_fits.h"
#include "companion/analyze_names.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "analysis/distribution_parameters.h"
#include "analysis/exponential_fit.h"
#include "analysis/life_families.h"
#include "analysis/location_scale_family.h"
#include "analysis/likelihood_ratio_bounds.h"
#include "analysis/log_likelihood.h"
#include "analysis/lognormal_fit.h"
#include "analysis/plot_correlation.h"
#include "analysis/plot_points.h"
#include "analysis/rank_regression.h"
#include "analysis/refusals.h"
#include "analysis/time_order.h"
#include "analysis/weibull_likelihood.h"
#include "analysis/weibull_mle.h"
#include "analysis/weibull_parts_bounds.h"
#include "analysis/weibull_parts_fit.h"

namespace fiab::companion {
namespace {

using analysis::Bounds;
using analysis::Distribution;
using analysis::FitMethod;

constexpr const char* kIntervalsByMleOnly =
    "Datele cu intervale se analizeaza numai prin verosimilitate maxima (--method mle).";
constexpr const char* kFamilyByMleOnly =
    "Aceasta distributie se estimeaza numai prin verosimilitate maxima (--method mle).";

std::optional<double> Finite(double value) {
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// What every fit reads: the data, the request, the figures shared by all
// fits, and for complete data its failures in order (empty otherwise).
struct FitInputs {
  const analysis::Sample& sample;
  const analysis::AnalysisRequest& request;
  const AnalysisReport& analysis;
  std::span<const analysis::TimedUnits> complete_failures;
};

// The figures every family shares, once its parameters are known (and the
// maximum log-likelihood, when the fit found it).
void AddCommonFigures(FitReport& report, const FitInputs& in) {
  if (!report.loglik) report.loglik = Finite(analysis::LogLikelihood(in.sample, report.fitted));
  const int k = analysis::ParameterCount(report.fitted);
  if (report.loglik) {
    report.aicc = analysis::CorrectedAic(*report.loglik, k, in.analysis.counts.units);
    report.bic = Finite(k * std::log(static_cast<double>(in.analysis.counts.units)) -
                        2 * *report.loglik);
  }
  report.rho = analysis::PlotCorrelation(in.analysis.points, report.distribution);
  report.goodness = analysis::TestGoodnessOfFit(in.complete_failures, report.fitted);
}

// B-lives and R(t) from the fitted distribution, with the bounds the two
// functions give (failed fraction or t in, optional bounds out).
template <typename BLifeBounds, typename ReliabilityBounds>
void AddLives(FitReport& report, const analysis::AnalysisRequest& request,
              BLifeBounds b_life_bounds, ReliabilityBounds reliability_bounds) {
  for (const double percent : request.b_life_percents) {
    const double p = percent / 100.0;
    report.b_lives.push_back({percent, analysis::Quantile(report.fitted, p), b_life_bounds(p)});
  }
  for (const double t : request.reliability_times) {
    report.reliability.push_back(
        {t, std::exp(analysis::LogSurvival(report.fitted, t)), reliability_bounds(t)});
  }
}

// Maximum likelihood with Fisher and likelihood-ratio bounds.
Result<FitReport> FitWeibull(const FitInputs& in) {
  const analysis::Sample& sample = in.sample;
  const analysis::AnalysisRequest& request = in.request;
  const double c = request.confidence;
  // One prepared likelihood serves the fit and its likelihood-ratio bounds.
  const analysis::WeibullLikelihood likelihood(sample);
  const Result<analysis::WeibullMle> mle = analysis::FitWeibullMle(sample, likelihood);
  if (!mle) return Refusal{mle.reason()};
  FitReport report;
  report.fitted = mle->weibull;
  report.loglik = Finite(mle->loglik);
  // Var(x) = x^2 Var(ln x), Cov(x, y) = x y Cov(ln x, ln y).
  const double beta = mle->weibull.beta, eta = mle->weibull.eta;
  const analysis::LogCovariance& v = mle->covariance;
  const double off = beta * eta * v.cov_log_beta_log_eta;
  report.covariance = {beta * beta * v.var_log_beta, off, off, eta * eta * v.var_log_eta};
  report.bounds.push_back({BoundsMethod::kFisher,
                           {{Parameter::kBeta, analysis::FisherBetaBounds(*mle, c)},
                            {Parameter::kEta, analysis::FisherEtaBounds(*mle, c)}}});
  // The set is there even without bounds, saying why there are none.
  const auto lr = analysis::LikelihoodRatioBounds(likelihood, *mle, c);
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  const Bounds none{kNone, kNone};
  report.bounds.push_back(
      {BoundsMethod::kLikelihoodRatio,
       {{Parameter::kBeta, lr ? lr->beta : none}, {Parameter::kEta, lr ? lr->eta : none}},
       lr ? std::string() : lr.reason()});
  AddLives(
      report, request,
      [&](double p) { return std::optional<Bounds>(analysis::FisherBLifeBounds(*mle, p, c)); },
      [&](double t) {
        return std::optional<Bounds>(analysis::FisherReliabilityBounds(*mle, t, c));
      });
  report.parameter_names = {Parameter::kBeta, Parameter::kEta};
  report.parameters = analysis::ParametersOf(report.fitted);
  AddCommonFigures(report, in);
  return report;
}

std::vector<double> ExponentialVariance(const analysis::Sample& sample, double theta);

Result<FitReport> FitExponential(const FitInputs& in) {
  const analysis::Sample& sample = in.sample;
  const analysis::AnalysisRequest& request = in.request;
  const Result<analysis::ExponentialFit> fit = analysis::FitExponential(sample);
  if (!fit) return Refusal{fit.reason()};
  const Result<analysis::ThetaBounds> bounds =
      analysis::ExponentialThetaBounds(sample, *fit, request.confidence);
  if (!bounds) return Refusal{bounds.reason()};
  const analysis::ThetaBounds& theta = *bounds;
  const BoundsMethod method = theta.method == analysis::ThetaBoundsMethod::kChiSquare
                                  ? BoundsMethod::kChiSquare
                                  : BoundsMethod::kLikelihoodRatio;
  FitReport report;
  report.distribution = Distribution::kExponential;
  report.fitted = fit->exponential;
  report.parameter_names = {Parameter::kTheta};
  report.parameters = analysis::ParametersOf(report.fitted);
  report.covariance = ExponentialVariance(sample, fit->exponential.theta);
  report.bounds = {{method, {{Parameter::kTheta, theta.theta}}}};
  if (report.covariance.size() == 1) {
    report.bounds.push_back(
        {BoundsMethod::kFisher,
         {{Parameter::kTheta,
           analysis::NormalBoundsOnLogScale(
               std::log(fit->exponential.theta),
               report.covariance[0] / (fit->exponential.theta * fit->exponential.theta),
               request.confidence)}}});
  }
  report.life_bounds_method = method;
  AddLives(
      report, request,
      [&](double p) { return std::optional<Bounds>(analysis::ExponentialBLifeBounds(theta, p)); },
      [&](double t) {
        return std::optional<Bounds>(analysis::ExponentialReliabilityBounds(theta, t));
      });
  AddCommonFigures(report, in);
  return report;
}

Result<FitReport> FitLognormal(const FitInputs& in) {
  const analysis::Sample& sample = in.sample;
  const analysis::AnalysisRequest& request = in.request;
  const Result<analysis::LognormalFit> fit = analysis::FitLognormal(sample);
  if (!fit) return Refusal{fit.reason()};
  const double c = request.confidence;
  FitReport report;
  report.distribution = Distribution::kLognormal;
  report.fitted = fit->lognormal;
  report.parameter_names = {Parameter::kMu, Parameter::kSigma};
  report.parameters = analysis::ParametersOf(report.fitted);
  const analysis::LognormalCovariance& v = fit->covariance;
  report.covariance = {v.var_mu, v.cov_mu_sigma, v.cov_mu_sigma, v.var_sigma};
  report.bounds = {{BoundsMethod::kFisher,
                    {{Parameter::kMu, analysis::LognormalMuBounds(*fit, c)},
                     {Parameter::kSigma, analysis::LognormalSigmaBounds(*fit, c)}}}};
  // The profile bounds of the shared location-scale machinery, at this fit.
  const analysis::LocationScaleFit at_fit{
      fit->lognormal.mu, fit->lognormal.sigma, {v.var_mu, v.var_sigma, v.cov_mu_sigma}, {}};
  const auto lr =
      analysis::LocationScaleLikelihoodRatio(sample, analysis::kLognormalFamily, at_fit, c);
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  const Bounds none{kNone, kNone};
  report.bounds.push_back({BoundsMethod::kLikelihoodRatio,
                           {{Parameter::kMu, lr ? lr->mu : none},
                            {Parameter::kSigma, lr ? lr->sigma : none}},
                           lr ? std::string() : lr.reason()});
  AddLives(
      report, request,
      [&](double p) { return std::optional<Bounds>(analysis::LognormalBLifeBounds(*fit, p, c)); },
      [&](double t) {
        return std::optional<Bounds>(analysis::LognormalReliabilityBounds(*fit, t, c));
      });
  AddCommonFigures(report, in);
  return report;
}

// A family of the shared machinery: its row gives the fit, the bounds of
// every parameter, the B-lives and R(t).
Result<FitReport> FitFamily(const analysis::FamilyRow& row, const FitInputs& in) {
  const double c = in.request.confidence;
  const Result<analysis::FamilyFit> fit = row.fit(in.sample, c);
  if (!fit) return Refusal{fit.reason()};
  const analysis::ModelFit& model = fit->model;
  FitReport report;
  report.distribution = row.distribution;
  report.fitted = model.fitted;
  report.parameters = model.parameters;
  report.covariance = model.covariance;
  report.loglik = Finite(model.loglik);
  BoundsSet fisher{BoundsMethod::kFisher, {}};
  BoundsSet lr{BoundsMethod::kLikelihoodRatio, {}, fit->likelihood_ratio_missing};
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < row.parameters.size(); ++i) {
    const Parameter name = ParameterNamed(row.parameters[i].name);
    report.parameter_names.push_back(name);
    fisher.parameters.push_back(
        {name, analysis::FisherParameterBounds(model, i, row.parameters[i].scale, c)});
    lr.parameters.push_back(
        {name, fit->likelihood_ratio ? (*fit->likelihood_ratio)[i] : Bounds{kNone, kNone}});
  }
  report.bounds = {fisher, lr};
  AddLives(
      report, in.request,
      [&](double p) { return analysis::FamilyBLifeBounds(row, model, p, c); },
      [&](double t) {
        return std::optional<Bounds>(analysis::FamilyReliabilityBounds(row, model, t, c));
      });
  AddCommonFigures(report, in);
  return report;
}

// The two-part populations: the model of each, the names of its parameters.
struct PartsRow {
  Distribution distribution;
  analysis::PartsModel model;
  std::vector<Parameter> names;
};
const PartsRow* FindParts(Distribution distribution) {
  static const PartsRow kRows[] = {
      {Distribution::kWeibullMixture,
       analysis::PartsModel::kMixture,
       {Parameter::kP, Parameter::kBeta1, Parameter::kEta1, Parameter::kBeta2, Parameter::kEta2}},
      {Distribution::kWeibullCr,
       analysis::PartsModel::kCompetingRisks,
       {Parameter::kBeta1, Parameter::kEta1, Parameter::kBeta2, Parameter::kEta2}},
      {Distribution::kWeibullDs,
       analysis::PartsModel::kDefective,
       {Parameter::kP, Parameter::kBeta, Parameter::kEta}},
  };
  for (const PartsRow& row : kRows) {
    if (row.distribution == distribution) return &row;
  }
  return nullptr;
}

// A two-part population from several starts. Its parameters in their
// natural units: the covariance of the search's coordinates (logit p, ln
// beta, ln eta) taken through the Jacobian, diagonal here: dp/dq = p(1 - p),
// dx/d ln x = x.
Result<FitReport> FitParts(const PartsRow& row, const FitInputs& in) {
  const double c = in.request.confidence;
  // The starts come from Benard's points: those of the analysis when it
  // has them.
  const Result<analysis::PartsFit> fit =
      in.request.ranks == analysis::RankMethod::kBenard
          ? analysis::FitWeibullParts(in.sample, in.analysis.points, row.model)
          : analysis::FitWeibullParts(in.sample, row.model);
  if (!fit) return Refusal{fit.reason()};
  FitReport report;
  report.distribution = row.distribution;
  report.fitted = analysis::WeibullPartsParameters{fit->model, fit->p, fit->parts};
  report.loglik = Finite(fit->loglik);
  report.starts = SearchStarts{fit->starts, fit->starts_at_best};
  report.parameter_names = row.names;
  const bool fraction = row.model != analysis::PartsModel::kCompetingRisks;
  std::vector<double> scale;
  BoundsSet fisher{BoundsMethod::kFisher, {}};
  if (fraction) {
    report.parameters.push_back(fit->p);
    scale.push_back(fit->p * (1 - fit->p));
    fisher.parameters.push_back({Parameter::kP, analysis::PartsFractionBounds(*fit, c)});
  }
  const std::size_t parts = row.model == analysis::PartsModel::kDefective ? 1 : 2;
  for (std::size_t part = 0; part < parts; ++part) {
    const analysis::WeibullPart& weibull = fit->parts[part];
    report.parameters.insert(report.parameters.end(), {weibull.beta, weibull.eta});
    scale.insert(scale.end(), {weibull.beta, weibull.eta});
    const std::size_t at = fisher.parameters.size();
    fisher.parameters.push_back(
        {row.names[at], analysis::PartsBetaBounds(*fit, part, c)});
    fisher.parameters.push_back(
        {row.names[at + 1], analysis::PartsEtaBounds(*fit, part, c)});
  }
  // One product for each pair, so the matrix stays exactly symmetric.
  const std::size_t n = fit->size;
  report.covariance.resize(n * n);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i; j < n; ++j) {
      report.covariance[i * n + j] = report.covariance[j * n + i] =
          scale[i] * fit->covariance[i][j] * scale[j];
    }
  }
  report.bounds = {fisher};
  AddLives(
      report, in.request,
      [&](double p) {
        // A defective fraction at or below p never fails that much: no bounds.
        const analysis::BoundedValue life = analysis::PartsBLife(*fit, p, c);
        return std::isfinite(life.value) ? std::optional<Bounds>(life.bounds) : std::nullopt;
      },
      [&](double t) {
        return std::optional<Bounds>(analysis::PartsReliability(*fit, t, c).bounds);
      });
  AddCommonFigures(report, in);
  return report;
}

// A family's line on its own paper and the names of its parameters; no
// line for one fitted by maximum likelihood only.
struct RanksFamily {
  Result<analysis::ModelFit> (*fit)(std::span<const analysis::PlotPoint> points,
                                    FitMethod method) = nullptr;
  std::vector<Parameter> names;
};

RanksFamily RanksFamilyOf(Distribution distribution) {
  if (const analysis::FamilyRow* row = analysis::FindFamily(distribution)) {
    RanksFamily family{row->fit_by_ranks, {}};
    for (const analysis::ParameterInfo& parameter : row->parameters) {
      family.names.push_back(ParameterNamed(parameter.name));
    }
    return family;
  }
  switch (distribution) {
    case Distribution::kWeibull:
      return {analysis::FitWeibullModelByRanks, {Parameter::kBeta, Parameter::kEta}};
    case Distribution::kExponential:
      return {analysis::FitExponentialByRanks, {Parameter::kTheta}};
    case Distribution::kLognormal:
      return {analysis::FitLognormalByRanks, {Parameter::kMu, Parameter::kSigma}};
    default:
      return {};
  }
}

// Rank regression: the line's estimate, no bounds (of the parameters, the
// B-lives or R(t)); ln L, AICc and the rest at that estimate.
Result<FitReport> FitByRanks(Distribution distribution, const FitInputs& in) {
  RanksFamily family = RanksFamilyOf(distribution);
  if (family.fit == nullptr) return Refusal{kFamilyByMleOnly};
  if (!in.sample.intervals.empty()) return Refusal{kIntervalsByMleOnly};
  const Result<analysis::ModelFit> line = family.fit(in.analysis.points, in.request.method);
  if (!line) return Refusal{line.reason()};
  FitReport report;
  report.distribution = distribution;
  report.method = in.request.method;
  report.fitted = line->fitted;
  report.parameter_names = std::move(family.names);
  report.parameters = line->parameters;
  const auto none = [](double) { return std::optional<Bounds>(); };
  AddLives(report, in.request, none, none);
  AddCommonFigures(report, in);
  return report;
}

Result<FitReport> FitOne(Distribution distribution, const FitInputs& in) {
  if (in.request.method != FitMethod::kMle) return FitByRanks(distribution, in);
  if (const PartsRow* row = FindParts(distribution)) return FitParts(*row, in);
  if (const analysis::FamilyRow* row = analysis::FindFamily(distribution)) {
    return FitFamily(*row, in);
  }
  switch (distribution) {
    case Distribution::kExponential:
      return FitExponential(in);
    case Distribution::kLognormal:
      return FitLognormal(in);
    default:
      return FitWeibull(in);
  }
}

// The exponential's variance of theta, the inverse observed information
// r / theta^2 without intervals; none with them.
std::vector<double> ExponentialVariance(const analysis::Sample& sample, double theta) {
  if (!sample.intervals.empty()) return {};
  double failures = 0;
  for (const analysis::TimedUnits& units : sample.timed) {
    if (units.observation == analysis::Observation::kFailure) failures += units.count;
  }
  return {theta * theta / failures};
}

// The request's own values, which the fits take as given.
std::optional<std::string> CheckRequest(const analysis::AnalysisRequest& request) {
  if (!(request.confidence > 0.0 && request.confidence < 1.0)) {
    return "Nivelul de incredere trebuie sa fie strict intre 0 si 1.";
  }
  for (const double percent : request.b_life_percents) {
    if (!(percent > 0.0 && percent < 100.0)) {
      return "Procentul unei durate B trebuie sa fie strict intre 0 si 100.";
    }
  }
  for (const double t : request.reliability_times) {
    if (!(t > 0.0 && std::isfinite(t))) {
      return "Timpul pentru R(t) trebuie sa fie un numar finit mai mare ca 0.";
    }
  }
  return std::nullopt;
}

}  // namespace

Result<AnalysisReport> Analyze(analysis::Sample sample, const analysis::AnalysisRequest& request) {
  if (const auto refusal = CheckRequest(request)) return Refusal{*refusal};
  const Distribution asked = request.distribution;
  AnalysisReport analysis;
  analysis.counts = analysis::CountUnits(sample);
  if (analysis.counts.failures() == 0) {
    return Refusal{analysis::kAllSuspended};
  }
  // One sort serves the points, the historic fit and the failures in order,
  // which only the goodness of fit of complete data reads. Without
  // intervals the sample itself is put in time order (every fit is blind to
  // the order of the units); with them, the plot's order is a list of its
  // own, with each interval's failures at its end.
  analysis::TimedList interval_plot_order;
  std::span<const analysis::TimedUnits> plot_order;
  if (sample.intervals.empty()) {
    analysis::PutInTimeOrder(sample.timed);
    plot_order = sample.timed;
  } else {
    interval_plot_order = analysis::PlotOrder(sample);
    plot_order = interval_plot_order;
  }
  analysis.points = sample.intervals.empty()
                        ? analysis::PlotPoints(plot_order, sample.entries, request.ranks)
                        : analysis::PlotPoints(sample, request.ranks);
  const bool complete = analysis.counts.suspensions == 0 && analysis.counts.interval_failures == 0;
  std::span<const analysis::TimedUnits> complete_failures;
  if (sample.intervals.empty()) {
    analysis.historic = HistoricFit(plot_order, analysis.counts.units);
    if (complete) complete_failures = plot_order;
  }
  analysis::TimedList().swap(interval_plot_order);
  const FitInputs inputs{sample, request, analysis, complete_failures};
  std::vector<Distribution> families{asked};
  if (asked == Distribution::kAll) {
    families.clear();
    for (const auto& choice : kDistributions) {
      if (choice.value != Distribution::kAll) families.push_back(choice.value);
    }
  }
  for (const Distribution family : families) {
    // With every family, the rank method asked for is that of each family
    // with a paper; the others are fitted by maximum likelihood.
    analysis::AnalysisRequest own = request;
    if (asked == Distribution::kAll && RanksFamilyOf(family).fit == nullptr) {
      own.method = FitMethod::kMle;
    }
    const FitInputs family_inputs{inputs.sample, own, inputs.analysis, inputs.complete_failures};
    Result<FitReport> fit = FitOne(family, family_inputs);
    if (!fit) {
      if (asked != Distribution::kAll) return Refusal{fit.reason()};
      analysis.refused.push_back({family, fit.reason()});
      continue;
    }
    analysis.fits.push_back(*fit);
  }
  if (analysis.fits.empty()) return Refusal{analysis.refused.front().reason};
  // Smallest AICc first; a fit without one goes last.
  std::stable_sort(analysis.fits.begin(), analysis.fits.end(),
                   [](const FitReport& a, const FitReport& b) {
                     if (!b.aicc) return a.aicc.has_value();
                     return a.aicc && *a.aicc < *b.aicc;
                   });
  return analysis;
}

}  // namespace fiab::companion
