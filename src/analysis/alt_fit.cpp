/*
 * Estimates a straight line of log life against transformed stress by maximum likelihood, pooling
 * all the stress groups. FitAlt prepares a likelihood and stress terms per group, centres and
 * scales x, and fits each stress alone; those own fits supply the starting point of the joint
 * search and later the common-shape test. The joint search runs on the scaled x, so its estimates
 * and covariance are mapped back before they are returned. An own fit that fails only leaves its
 * entry empty, while a failed joint fit becomes a refusal.
 */
#include "analysis/alt_fit.h"

#include <algorithm>
#include <cmath>

#include "analysis/information_inverse.h"
#include "analysis/log_time_likelihood.h"
#include "analysis/math_policy.h"
#include "analysis/refusals.h"

namespace fiab::analysis {
namespace {

// Past these the search is running off to an edge: a scale beyond e^15 or
// below e^-15 times the time unit's, a log life beyond 10^4.
constexpr double kLargestLogScale = 15;
// Also the limit on the scaled slope in the joint search.
constexpr double kLargestLocation = 1e4;

// TestCommonShape keeps pointers to the likelihoods held here, so the vector of groups must not
// grow or move while that test runs.
struct PreparedGroup {
  LogTimeLikelihood likelihood;
  StressTerms terms;
  double scaled_x;  // (x - mean) / spread: the search sees a well-scaled slope
};

// The model's log-likelihood in (a', b'[, s]), a' and b' for the scaled x;
// N = 2 for the exponential life (s = 0).
template <std::size_t N>
LocalTerms<N> ModelTerms(const std::vector<PreparedGroup>& groups, const Point<N>& point) {
  const double s = N == 3 ? point[N - 1] : 0;
  LocalTerms<N> total;
  for (const PreparedGroup& group : groups) {
    const double x = group.scaled_x;
    const LocationScaleTerms t =
        group.likelihood.Evaluate(point[0] + point[1] * x + group.terms.offset, s);
    total.value += t.value;
    // The location is a' + b' x + offset, so by the chain rule each derivative in b' carries a
    // factor x. With x = -1 and d_mu_mu = -4 a group adds -4, 4 and -4 to the a'a', a'b' and b'b'
    // entries.
    total.gradient[0] += t.d_mu;
    total.gradient[1] += x * t.d_mu;
    total.hessian[0][0] += t.d_mu_mu;
    total.hessian[0][1] += x * t.d_mu_mu;
    total.hessian[1][1] += x * x * t.d_mu_mu;
    if constexpr (N == 3) {
      total.gradient[2] += t.d_s;
      total.hessian[0][2] += t.d_mu_s;
      total.hessian[1][2] += x * t.d_mu_s;
      total.hessian[2][2] += t.d_s_s;
    }
  }
  // Only the upper triangle was summed above; the lower one is mirrored from it.
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < i; ++j) total.hessian[i][j] = total.hessian[j][i];
  }
  return total;
}

// The feasible region handed to the searches. A NaN fails both comparisons and so counts as
// outside.
bool InsideLocationScale(double mu, double s) {
  return std::fabs(mu) < kLargestLocation && std::fabs(s) < kLargestLogScale;
}

// The fit of one stress's own data: (mu, s), or mu alone at s = 0.
std::optional<OwnStressFit> FitOwn(const LogTimeLikelihood& likelihood, AltLife life) {
  // With suspensions alone the likelihood keeps rising with mu, so there is no maximum to look
  // for.
  if (likelihood.failures() == 0) return std::nullopt;
  if (!HasShape(life)) {
    const auto maximum = Maximize<1>(
        [&](const Point<1>& p) {
          const LocationScaleTerms t = likelihood.Evaluate(p[0], 0);
          return LocalTerms<1>{t.value, {t.d_mu}, {{{t.d_mu_mu}}}};
        },
        {likelihood.RoughLocation()},
        [](const Point<1>& p) { return InsideLocationScale(p[0], 0); });
    if (maximum.search.stop != SearchStop::kConverged) return std::nullopt;
    return OwnStressFit{maximum.point[0], 1, maximum.terms.value};
  }
  // With a single failure time sigma can shrink towards 0 while the likelihood keeps growing. The
  // stress then has no own fit, but its data still enter the joint one.
  if (!likelihood.HoldsTwoFailureTimes()) return std::nullopt;
  const auto maximum = Maximize<2>(
      [&](const Point<2>& p) {
        const LocationScaleTerms t = likelihood.Evaluate(p[0], p[1]);
        return LocalTerms<2>{
            t.value, {t.d_mu, t.d_s}, {{{t.d_mu_mu, t.d_mu_s}, {t.d_mu_s, t.d_s_s}}}};
      },
      {likelihood.RoughLocation(), 0},
      [](const Point<2>& p) { return InsideLocationScale(p[0], p[1]); });
  if (maximum.search.stop != SearchStop::kConverged) return std::nullopt;
  return OwnStressFit{maximum.point[0], std::exp(maximum.point[1]), maximum.terms.value};
}

// The largest lnL with one s for every stress that has an own fit and a
// location of its own at each: the profile in s, each location maximised
// at every s (its Hessian by the envelope: d_ss - d_mu_s^2 / d_mu_mu).
std::optional<double> CommonShapeLoglik(const std::vector<const LogTimeLikelihood*>& fitted,
                                        std::vector<double> locations, double start_s) {
  // Once cleared this stays cleared: one failed inner search at any s tried, not just the last,
  // leaves the test without a result.
  bool every_location_found = true;
  const auto profile = [&](const Point<1>& p) {
    LocalTerms<1> total;
    for (std::size_t i = 0; i < fitted.size(); ++i) {
      const LogTimeLikelihood& likelihood = *fitted[i];
      const auto inner = Maximize<1>(
          [&](const Point<1>& mu) {
            const LocationScaleTerms t = likelihood.Evaluate(mu[0], p[0]);
            return LocalTerms<1>{t.value, {t.d_mu}, {{{t.d_mu_mu}}}};
          },
          {locations[i]}, [&](const Point<1>& mu) { return InsideLocationScale(mu[0], p[0]); });
      if (inner.search.stop != SearchStop::kConverged) every_location_found = false;
      // The next s starts from the location found at this one, a short way off when s moves
      // little. The vector is this function's own copy, so the caller's locations are unchanged.
      locations[i] = inner.point[0];
      const LocationScaleTerms t = likelihood.Evaluate(inner.point[0], p[0]);
      total.value += t.value;
      // At the inner maximum d_mu is 0, so the shift of the location with s adds nothing to first
      // order and d_s alone is the slope. The curvature does change: d_s_s = -10, d_mu_s = 2 and
      // d_mu_mu = -4 give -10 + 1 = -9.
      total.gradient[0] += t.d_s;
      total.hessian[0][0] += t.d_s_s - t.d_mu_s * t.d_mu_s / t.d_mu_mu;
    }
    return total;
  };
  const auto maximum = Maximize<1>(
      profile, {start_s}, [](const Point<1>& p) { return std::fabs(p[0]) < kLargestLogScale; });
  if (maximum.search.stop != SearchStop::kConverged || !every_location_found) return std::nullopt;
  return maximum.terms.value;
}

std::optional<CommonShapeTest> TestCommonShape(const std::vector<PreparedGroup>& groups,
                                               const std::vector<StressSummary>& stresses,
                                               AltLife life) {
  if (!HasShape(life)) return std::nullopt;
  std::vector<const LogTimeLikelihood*> fitted;
  std::vector<double> locations;
  double own_loglik = 0, mean_s = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // Stresses without an own fit are left out of both likelihoods, so that the two compare the
    // same data.
    if (!stresses[i].own) continue;
    fitted.push_back(&groups[i].likelihood);
    locations.push_back(stresses[i].own->mu);
    own_loglik += stresses[i].own->loglik;
    mean_s += std::log(stresses[i].own->sigma);
  }
  if (fitted.size() < 2) return std::nullopt;
  mean_s /= static_cast<double>(fitted.size());
  const std::optional<double> common = CommonShapeLoglik(fitted, locations, mean_s);
  if (!common) return std::nullopt;
  // The common shape is a special case of separate shapes, so the difference can fall below 0 only
  // by numerical error, which the clamp removes. Own fits summing to -100 against -102 give 4;
  // with three stresses that is 2 degrees and p = exp(-2), about 0.135.
  const double statistic = std::max(0.0, 2 * (own_loglik - *common));
  const int degrees = static_cast<int>(fitted.size()) - 1;
  const double p =
      boost::math::cdf(boost::math::complement(math::ChiSquaredDistribution(degrees), statistic));
  return CommonShapeTest{statistic, degrees, p};
}

}  // namespace

Result<AltFit> FitAlt(std::span<const StressGroup> groups, StressModel model, AltLife life) {
  if (groups.size() < 2) return Refusal{kAltOneStress};
  const LogTimeFamily family = FamilyOf(life);
  std::vector<PreparedGroup> prepared;
  std::vector<StressSummary> stresses;
  double x_sum = 0, units = 0;
  for (const StressGroup& group : groups) {
    // The scaled x stays 0 until the mean and spread of all the groups are known.
    prepared.push_back(
        {LogTimeLikelihood(group.sample, family), TermsOfStress(model, group.stress), 0});
    x_sum += prepared.back().terms.x;
    units += prepared.back().likelihood.units();
  }
  const double x_mean = x_sum / static_cast<double>(groups.size());
  double x_spread = 0;
  for (const PreparedGroup& group : prepared) {
    // The largest distance from the mean puts every scaled x in [-1, 1]: x of 2, 3 and 7 have mean
    // 4 and spread 3, and become -2/3, -1/3 and 1. The division below needs at least two different
    // x.
    x_spread = std::max(x_spread, std::fabs(group.terms.x - x_mean));
  }
  for (PreparedGroup& group : prepared) group.scaled_x = (group.terms.x - x_mean) / x_spread;

  // The start: each stress's own location (or its rough one) on a line in x
  // by least squares weighted by failures, the shape the own fits' mean.
  double weight = 0, sum_x = 0, sum_y = 0, sum_xx = 0, sum_xy = 0, start_s = 0;
  int with_failures = 0, with_own = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const LogTimeLikelihood& likelihood = prepared[i].likelihood;
    // A summary is added even for a stress without failures, because TestCommonShape pairs
    // summaries and prepared groups by index.
    stresses.push_back(
        {groups[i].stress, likelihood.units(), likelihood.failures(), FitOwn(likelihood, life)});
    if (likelihood.failures() == 0) continue;
    ++with_failures;
    const auto& own = stresses.back().own;
    if (own) {
      ++with_own;
      start_s += std::log(own->sigma);
    }
    // The model adds the offset to the line, so it is taken off before the line is fitted.
    const double y = (own ? own->mu : likelihood.RoughLocation()) - prepared[i].terms.offset;
    const double w = likelihood.failures(), x = prepared[i].scaled_x;
    weight += w;
    sum_x += w * x;
    sum_y += w * y;
    sum_xx += w * x * x;
    sum_xy += w * x * y;
  }
  // Must come before the slope: with a single point its denominator would be 0.
  if (with_failures < 2) return Refusal{kAltFewStressesWithFailures};
  if (with_own > 0) start_s /= with_own;
  // Points (-1, 8) and (1, 4) of weight 1 give (2 * -4 - 0) / (2 * 2 - 0) = -2, and an intercept
  // of 12 / 2 = 6.
  const double slope = (weight * sum_xy - sum_x * sum_y) / (weight * sum_xx - sum_x * sum_x);
  const double intercept = (sum_y - slope * sum_x) / weight;

  // The summaries move into the fit here, so later steps must read fit.stresses. Sigma 1 and a
  // zero covariance row for s are already the exponential's final values.
  AltFit fit{model, life, 0, 0, 1, 0, {}, units, {}, std::move(stresses), std::nullopt};
  std::array<Point<3>, 3> scaled_covariance{};
  const auto inside = [](const auto& p) {
    const double s = p.size() == 3 ? p[2] : 0;
    return std::fabs(p[0]) < kLargestLocation && std::fabs(p[1]) < kLargestLocation &&
           std::fabs(s) < kLargestLogScale;
  };
  if (HasShape(life)) {
    const auto maximum = Maximize<3>([&](const Point<3>& p) { return ModelTerms(prepared, p); },
                                     {intercept, slope, start_s}, inside);
    fit.search = maximum.search;
    if (maximum.search.stop != SearchStop::kConverged) {
      return Refusal{NoMaximumReason(maximum.search.stop, kAltNoMaximum)};
    }
    const auto covariance = InverseInformation<3>(maximum.terms.hessian);
    if (!covariance) return Refusal{kNoCurvature};
    scaled_covariance = *covariance;
    fit.a = maximum.point[0];
    fit.b = maximum.point[1];
    fit.sigma = std::exp(maximum.point[2]);
    fit.loglik = maximum.terms.value;
  } else {
    const auto maximum = Maximize<2>([&](const Point<2>& p) { return ModelTerms(prepared, p); },
                                     {intercept, slope}, inside);
    fit.search = maximum.search;
    if (maximum.search.stop != SearchStop::kConverged) {
      return Refusal{NoMaximumReason(maximum.search.stop, kAltNoMaximum)};
    }
    const auto covariance = InverseInformation<2>(maximum.terms.hessian);
    if (!covariance) return Refusal{kNoCurvature};
    // Fills only the a and b block; the row and column of s stay 0.
    for (std::size_t i = 0; i < 2; ++i) {
      for (std::size_t j = 0; j < 2; ++j) scaled_covariance[i][j] = (*covariance)[i][j];
    }
    fit.a = maximum.point[0];
    fit.b = maximum.point[1];
    fit.loglik = maximum.terms.value;
  }
  // Back to the stress's own x: b = b' / spread, a = a' - b' mean / spread.
  const std::array<Point<3>, 3> jacobian{
      {{1, -x_mean / x_spread, 0}, {0, 1 / x_spread, 0}, {0, 0, 1}}};
  // Computes J C J', the covariance of a linear change of parameters, which is exact here because
  // the mean and spread are constants.
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      double sum = 0;
      for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t l = 0; l < 3; ++l) {
          sum += jacobian[i][k] * scaled_covariance[k][l] * jacobian[j][l];
        }
      }
      fit.covariance[i][j] = sum;
    }
  }
  // The intercept must be moved first, while fit.b is still the scaled slope. With mean 4, spread
  // 3, a' = 6 and b' = -3, a becomes 10 and b becomes -1, which gives 6 again at x = 4.
  fit.a -= fit.b * x_mean / x_spread;
  fit.b /= x_spread;
  fit.common_shape = TestCommonShape(prepared, fit.stresses, life);
  return fit;
}

}  // namespace fiab::analysis
