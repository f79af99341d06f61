#include "companion/analyze_fits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "analysis/exponential_fit.h"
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

namespace fiab::companion {
namespace {

using analysis::Bounds;
using analysis::Distribution;
using analysis::FitMethod;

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
  if (report.loglik) {
    report.aicc = analysis::CorrectedAic(*report.loglik, analysis::ParameterCount(report.fitted),
                                         in.analysis.counts.units);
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

Result<FitReport> FitWeibull(const FitInputs& in) {
  const analysis::Sample& sample = in.sample;
  const analysis::AnalysisRequest& request = in.request;
  const double c = request.confidence;
  FitReport report;
  report.method = request.method;
  if (request.method == FitMethod::kMle) {
    // One prepared likelihood serves the fit and its likelihood-ratio bounds.
    const analysis::WeibullLikelihood likelihood(sample);
    const Result<analysis::WeibullMle> mle = analysis::FitWeibullMle(sample, likelihood);
    if (!mle) return Refusal{mle.reason()};
    report.fitted = mle->weibull;
    report.loglik = Finite(mle->loglik);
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
  } else {
    if (!sample.intervals.empty()) {
      return Refusal{
          "Datele cu intervale se analizeaza numai prin verosimilitate maxima (--method mle)."};
    }
    const auto line = analysis::FitWeibullByRanks(in.analysis.points, request.method);
    if (!line) return Refusal{line.reason()};
    report.fitted = line->weibull;
    const auto none = [](double) { return std::optional<Bounds>(); };
    AddLives(report, request, none, none);
  }
  AddCommonFigures(report, in);
  return report;
}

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
  report.bounds = {{method, {{Parameter::kTheta, theta.theta}}}};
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
  report.bounds = {{BoundsMethod::kFisher,
                    {{Parameter::kMu, analysis::LognormalMuBounds(*fit, c)},
                     {Parameter::kSigma, analysis::LognormalSigmaBounds(*fit, c)}}}};
  AddLives(
      report, request,
      [&](double p) { return std::optional<Bounds>(analysis::LognormalBLifeBounds(*fit, p, c)); },
      [&](double t) {
        return std::optional<Bounds>(analysis::LognormalReliabilityBounds(*fit, t, c));
      });
  AddCommonFigures(report, in);
  return report;
}

Result<FitReport> FitOne(Distribution distribution, const FitInputs& in) {
  switch (distribution) {
    case Distribution::kExponential:
      return FitExponential(in);
    case Distribution::kLognormal:
      return FitLognormal(in);
    default:
      return FitWeibull(in);
  }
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
  if ((asked == Distribution::kExponential || asked == Distribution::kLognormal) &&
      request.method != FitMethod::kMle) {
    return Refusal{
        "Distributiile exponentiala si lognormala se estimeaza numai prin verosimilitate "
        "maxima (--method mle)."};
  }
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
  analysis.points = sample.intervals.empty() ? analysis::PlotPoints(plot_order, request.ranks)
                                             : analysis::PlotPoints(sample, request.ranks);
  const bool complete = analysis.counts.suspensions == 0 && analysis.counts.interval_failures == 0;
  std::span<const analysis::TimedUnits> complete_failures;
  if (sample.intervals.empty()) {
    analysis.historic = HistoricFit(plot_order, analysis.counts.units);
    if (complete) complete_failures = plot_order;
  }
  analysis::TimedList().swap(interval_plot_order);
  const FitInputs inputs{sample, request, analysis, complete_failures};
  const std::vector<Distribution> families =
      asked == Distribution::kAll
          ? std::vector<Distribution>{Distribution::kWeibull, Distribution::kExponential,
                                      Distribution::kLognormal}
          : std::vector<Distribution>{asked};
  for (const Distribution family : families) {
    Result<FitReport> fit = FitOne(family, inputs);
    if (!fit) return Refusal{fit.reason()};
    analysis.fits.push_back(*fit);
  }
  // Smallest AICc first; a fit without one goes last.
  std::stable_sort(analysis.fits.begin(), analysis.fits.end(),
                   [](const FitReport& a, const FitReport& b) {
                     if (!b.aicc) return a.aicc.has_value();
                     return a.aicc && *a.aicc < *b.aicc;
                   });
  return analysis;
}

}  // namespace fiab::companion
