#include <cmath>
#include <limits>

#include "analysis/life_families.h"
#include "analysis/math_policy.h"
#include "analysis/refusals.h"
#include "analysis/weibull3_fit.h"
#include "analysis/weibull3_ranks.h"

namespace fiab::analysis {
namespace {

ModelFit ModelOf(const Weibull3Parameters& p) {
  return ModelFit{p, {p.beta, p.eta, p.gamma}, {}, std::numeric_limits<double>::quiet_NaN(), {}};
}

// Fisher bounds only: the likelihood-ratio bounds are those of the
// two-parameter families.
Result<FamilyFit> FitWeibull3(const Sample& sample, double /*confidence*/) {
  const Result<Weibull3Mle> mle = FitWeibull3Mle(sample);
  if (!mle) return mle.refusal();
  FamilyFit out{ModelOf(mle->weibull3), std::nullopt, kWeibull3NoLikelihoodRatio};
  out.model.covariance = mle->covariance;
  out.model.loglik = mle->loglik;
  out.model.search = mle->search;
  return out;
}

Result<ModelFit> FitWeibull3Line(std::span<const PlotPoint> points, FitMethod method) {
  const Result<Weibull3Line> line = FitWeibull3ByRanks(points, method);
  if (!line) return line.refusal();
  return ModelOf(line->weibull3);
}

// t_p = gamma + eta k^(1/beta), k = -ln(1 - p); ln t_p with its gradient,
// NaN where t_p <= 0 (a gamma below 0).
ValueAndGradient Weibull3LogQuantile(const ModelFit& fit, double p) {
  const double beta = fit.parameters[0], eta = fit.parameters[1], gamma = fit.parameters[2];
  const double k = -math::Log1p(-p);
  const double q = std::pow(k, 1 / beta);
  const double t = gamma + eta * q;
  if (!(t > 0)) return {std::numeric_limits<double>::quiet_NaN(), {}};
  return {std::log(t), {-eta * q * std::log(k) / (beta * beta * t), q / t, 1 / t}};
}

// u = beta ln((t - gamma) / eta), R = exp(-e^u); at or before gamma R is 1
// whatever the parameters (u = -infinity, no variance).
ValueAndGradient Weibull3Standardised(const ModelFit& fit, double t) {
  const double beta = fit.parameters[0], eta = fit.parameters[1], gamma = fit.parameters[2];
  if (!(t > gamma)) return {-std::numeric_limits<double>::infinity(), {0, 0, 0}};
  const double log_ratio = std::log((t - gamma) / eta);
  return {beta * log_ratio, {log_ratio, -beta / eta, -beta / (t - gamma)}};
}

constexpr ParameterInfo kParameters[] = {{"beta", ParameterScale::kLog},
                                         {"eta", ParameterScale::kLog},
                                         {"gamma", ParameterScale::kLinear}};

}  // namespace

const FamilyRow kWeibull3Row{Distribution::kWeibull3,
                             kParameters,
                             FitWeibull3,
                             FitWeibull3Line,
                             Weibull3LogQuantile,
                             Weibull3Standardised,
                             [](double u) { return std::exp(-std::exp(u)); }};

}  // namespace fiab::analysis
