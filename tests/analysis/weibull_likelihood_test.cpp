#include "analysis/weibull_likelihood.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis_samples.h"
#include "brute_force_likelihood.h"

namespace fiab::analysis {
namespace {

using testing::BruteForceLogLikelihood;
using testing::Failures;
using testing::WithSuspensions;

// Each row: a sample and a point (beta, eta), near and away from the maximum.
struct PointCase {
  const char* what;
  Sample sample;
  double beta, eta;
};

std::vector<PointCase> PointCases() {
  const Sample censored =
      WithSuspensions(Failures({315, 487, 512, 660, 753, 848}), {386, 509, 613, 725, 811, 872});
  const Sample grouped{{{400, Observation::kSuspension, 9}},
                       {{0, 100, 3}, {100, 200, 7}, {200, 300, 6}, {300, 400, 4}}};
  const Sample mixed{{{250, Observation::kFailure, 2}, {330, Observation::kSuspension, 3}},
                     {{50, 120, 2}, {120, 300, 4}, {100, 400, 1}}};
  return {
      {"censored near the maximum", censored, 3.1, 950},
      {"censored far off", censored, 0.7, 200},
      {"grouped", grouped, 1.8, 420},
      {"grouped, steep", grouped, 6, 300},
      {"mixed", mixed, 2.2, 260},
  };
}

// The value is the likelihood's own definition, unit by unit.
TEST(WeibullLikelihood, ValueMatchesTheDefinition) {
  for (const PointCase& row : PointCases()) {
    SCOPED_TRACE(row.what);
    const double expected = BruteForceLogLikelihood(row.sample, row.beta, row.eta);
    EXPECT_NEAR(expected, WeibullLikelihood(row.sample).Evaluate(row.beta, std::log(row.eta)).value,
                1e-12 * std::fabs(expected));
  }
}

// The analytic derivatives against central differences of the brute-force
// likelihood in (beta, mu): with h = 1e-4 relative the truncation (h^2) and
// the rounding (1e-16 |lnL| / h^2) both stay below 1e-6 of the larger terms.
TEST(WeibullLikelihood, DerivativesMatchCentralDifferences) {
  for (const PointCase& row : PointCases()) {
    SCOPED_TRACE(row.what);
    const LikelihoodDerivatives d =
        WeibullLikelihood(row.sample).Evaluate(row.beta, std::log(row.eta));
    const double hb = 1e-4 * row.beta, hm = 1e-4;
    const auto f = [&](double db, double dm) {
      return BruteForceLogLikelihood(row.sample, row.beta + db, row.eta * std::exp(dm));
    };
    const double scale_first = std::fabs(d.d_beta) + std::fabs(d.d_mu) + 1;
    EXPECT_NEAR((f(hb, 0) - f(-hb, 0)) / (2 * hb), d.d_beta, 1e-6 * scale_first);
    EXPECT_NEAR((f(0, hm) - f(0, -hm)) / (2 * hm), d.d_mu, 1e-6 * scale_first);
    const double scale_second =
        std::fabs(d.d_beta_beta) + std::fabs(d.d_beta_mu) + std::fabs(d.d_mu_mu);
    const double f0 = f(0, 0);
    EXPECT_NEAR((f(hb, 0) - 2 * f0 + f(-hb, 0)) / (hb * hb), d.d_beta_beta, 1e-6 * scale_second);
    EXPECT_NEAR((f(0, hm) - 2 * f0 + f(0, -hm)) / (hm * hm), d.d_mu_mu, 1e-6 * scale_second);
    EXPECT_NEAR((f(hb, hm) - f(hb, -hm) - f(-hb, hm) + f(-hb, -hm)) / (4 * hb * hm), d.d_beta_mu,
                1e-6 * scale_second);
  }
}

// Equal neighbouring times and intervals are merged, and a count stands for
// repeated rows: both give the same likelihood as the rows one by one.
TEST(WeibullLikelihood, CountsAndRepeatedRowsAgree) {
  Sample rows = WithSuspensions(Failures({40, 40, 40, 70}), {70, 90, 90});
  rows.intervals = {{0, 30, 1}, {0, 30, 1}, {30, 60, 1}, {0, 30, 1}};
  const Sample counted{{{40, Observation::kFailure, 3},
                        {70, Observation::kFailure, 1},
                        {70, Observation::kSuspension, 1},
                        {90, Observation::kSuspension, 2}},
                       {{0, 30, 3}, {30, 60, 1}}};
  const LikelihoodDerivatives a = WeibullLikelihood(rows).Evaluate(1.7, std::log(80.0));
  const LikelihoodDerivatives b = WeibullLikelihood(counted).Evaluate(1.7, std::log(80.0));
  // The same terms added in another order: a few ulps.
  EXPECT_NEAR(a.value, b.value, 1e-13);
  EXPECT_NEAR(a.d_beta, b.d_beta, 1e-13);
  EXPECT_NEAR(a.d_mu, b.d_mu, 1e-13);
  EXPECT_NEAR(a.d_beta_beta, b.d_beta_beta, 1e-12);
  EXPECT_NEAR(a.d_beta_mu, b.d_beta_mu, 1e-12);
  EXPECT_NEAR(a.d_mu_mu, b.d_mu_mu, 1e-12);
  EXPECT_NEAR(BruteForceLogLikelihood(rows, 1.7, 80), a.value, 1e-12);
}

// The sums at any beta, whether from a fresh pass or from the moments of an
// earlier one nearby, equal the sums taken term by term. The sequence of
// betas moves by small steps (series) and by large ones (new passes); the
// series' truncation is below 3e-17 and its rounding a few ulps, so 1e-14
// relative holds for both.
TEST(WeibullLikelihood, SumsFromMomentsMatchDirectSums) {
  const Sample sample = WithSuspensions(Failures({0.4, 3, 17, 40, 41, 95, 300, 2000}), {50, 2500});
  const WeibullLikelihood likelihood(sample);
  const double shift = std::log(2500.0);
  for (double beta : {1.0, 1.01, 1.02, 0.99, 3.0, 2.9995, 0.2, 0.2001, 0.45, 1.0, 1.2}) {
    SCOPED_TRACE(beta);
    double s0 = 0, s1 = 0, s2 = 0;
    for (const TimedUnits& units : sample.timed) {
      const double x = std::log(units.time) - shift;
      const double term = units.count * std::exp(beta * x);
      s0 += term;
      s1 += x * term;
      s2 += x * x * term;
    }
    const WeibullLikelihood::TimedSums sums = likelihood.SumTimed(beta);
    EXPECT_NEAR(s0, sums.s0, 1e-14 * std::fabs(s0));
    EXPECT_NEAR(s1, sums.s1, 1e-14 * std::fabs(s1));
    EXPECT_NEAR(s2, sums.s2, 1e-14 * std::fabs(s2));
  }
}

}  // namespace
}  // namespace fiab::analysis
