// The three-parameter Weibull by maximum likelihood, checked against its
// log-likelihood written out here from the definition and maximised by a
// scan and golden-section searches that share nothing with the library.
#include "analysis/weibull3_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/life_families.h"
#include "analysis/log_likelihood.h"
#include "analysis/refusals.h"
#include "analysis_samples.h"
#include "brute_force_likelihood.h"

namespace fiab::analysis {
namespace {

using testing::GoldenMaximum;

// Seventeen failures from a law with gamma near 50, three suspensions.
Sample FieldSample() {
  return testing::WithSuspensions(
      testing::Failures({78.3, 89.0, 89.6, 103.0, 116.6, 131.6, 133.0, 137.1, 137.6, 142.4, 145.2,
                         149.8, 156.9, 169.9, 172.4, 196.1, 212.1}),
      {180, 230, 230});
}

// The same with units that entered late: at 100 (a suspension), 90 (a
// failure at 120), both after gamma, and at 20, before it.
Sample DelayedSample() {
  Sample sample = FieldSample();
  sample.timed.push_back({120, Observation::kFailure, 1});
  sample.timed.push_back({150, Observation::kFailure, 1});
  sample.entries.push_back({100, 1});
  sample.entries.push_back({90, 1});
  sample.entries.push_back({20, 1});
  return sample;
}

// lnL from the definition: ln f(t) for a failure, ln R(t) for a suspension,
// minus ln R(entry) for an entry; R = 1 at or before gamma.
double BruteLogLikelihood(const Sample& sample, double beta, double eta, double gamma) {
  const auto hazard = [&](double t) { return t > gamma ? std::pow((t - gamma) / eta, beta) : 0; };
  double total = 0;
  for (const TimedUnits& units : sample.timed) {
    double term = -hazard(units.time);
    if (units.observation == Observation::kFailure) {
      if (!(units.time > gamma)) return -std::numeric_limits<double>::infinity();
      term += std::log(beta / eta) + (beta - 1) * std::log((units.time - gamma) / eta);
    }
    total += units.count * term;
  }
  for (const EntryUnits& units : sample.entries) total += units.count * hazard(units.time);
  return total;
}

double BruteLogLikelihood(const Sample& sample, const std::vector<double>& p) {
  return BruteLogLikelihood(sample, p[0], p[1], p[2]);
}

// The profile at gamma: for each beta, eta^beta = (sum of (t - gamma)^beta
// over units past gamma - the same over entries past gamma) / failures;
// beta by golden-section search on its log.
struct BruteProfile {
  double loglik, beta, eta;
};
BruteProfile ProfileAt(const Sample& sample, double gamma) {
  double failures = 0;
  for (const TimedUnits& units : sample.timed) {
    if (units.observation == Observation::kFailure) failures += units.count;
  }
  const auto eta_of = [&](double beta) {
    double sum = 0;
    for (const TimedUnits& units : sample.timed) {
      if (units.time > gamma) sum += units.count * std::pow(units.time - gamma, beta);
    }
    for (const EntryUnits& units : sample.entries) {
      if (units.time > gamma) sum -= units.count * std::pow(units.time - gamma, beta);
    }
    return std::pow(sum / failures, 1 / beta);
  };
  const auto at = [&](double log_beta) {
    const double beta = std::exp(log_beta);
    return BruteLogLikelihood(sample, beta, eta_of(beta), gamma);
  };
  const double beta = std::exp(GoldenMaximum(at, std::log(0.05), std::log(500.0), 1e-12));
  return {BruteLogLikelihood(sample, beta, eta_of(beta), gamma), beta, eta_of(beta)};
}

// The highest local maximum of the profile over a scan of gamma from 0 to
// the first failure, refined by golden-section search between the scan's
// neighbours.
double BruteGamma(const Sample& sample, double first) {
  constexpr std::size_t kSteps = 800;
  const double step = first / kSteps;
  std::vector<double> values;
  for (std::size_t i = 0; i < kSteps; ++i) {
    values.push_back(ProfileAt(sample, static_cast<double>(i) * step).loglik);
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i + 1 < kSteps; ++i) {
    if (values[i] >= values[i - 1] && values[i] >= values[i + 1] &&
        (best == 0 || values[i] > values[best])) {
      best = i;
    }
  }
  EXPECT_GT(best, 0u) << "the scan found no interior maximum";
  return GoldenMaximum([&](double gamma) { return ProfileAt(sample, gamma).loglik; },
                       static_cast<double>(best - 1) * step, static_cast<double>(best + 1) * step,
                       1e-9);
}

struct Case {
  const char* name;
  Sample (*sample)();
  double first_failure;
};
const Case kCases[] = {{"failures_and_suspensions", FieldSample, 78.3},
                       {"delayed_entry", DelayedSample, 78.3}};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Weibull3Fit : public ::testing::TestWithParam<Case> {};

// The reported point: its lnL is the definition's, and no point around it
// (each parameter, and each pair, moved by a ten-thousandth) is higher.
TEST_P(Weibull3Fit, IsTheLargestLikelihoodAroundIt) {
  const Sample sample = GetParam().sample();
  const Result<Weibull3Mle> fit = FitWeibull3Mle(sample);
  ASSERT_TRUE(fit) << fit.reason();
  const std::vector<double> p = {fit->weibull3.beta, fit->weibull3.eta, fit->weibull3.gamma};
  const double best = BruteLogLikelihood(sample, p);
  EXPECT_NEAR(best, fit->loglik, 1e-9);
  EXPECT_NEAR(LogLikelihood(sample, fit->weibull3), best, 1e-9);
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = i; j < 3; ++j) {
      for (const double si : {-1.0, 1.0}) {
        for (const double sj : {-1.0, 1.0}) {
          std::vector<double> q = p;
          q[i] += si * 1e-4 * std::fabs(p[i]);
          if (j != i) q[j] += sj * 1e-4 * std::fabs(p[j]);
          EXPECT_LT(BruteLogLikelihood(sample, q), best) << i << " " << j;
        }
      }
    }
  }
}

// The estimate is the one the scan and golden-section searches find.
TEST_P(Weibull3Fit, AgreesWithTheProfileTakenApart) {
  const Sample sample = GetParam().sample();
  const Result<Weibull3Mle> fit = FitWeibull3Mle(sample);
  ASSERT_TRUE(fit) << fit.reason();
  const double gamma = BruteGamma(sample, GetParam().first_failure);
  const BruteProfile profile = ProfileAt(sample, gamma);
  // The profile is flat at its top: gamma to about the root of the
  // searches' tolerance, lnL to its square.
  EXPECT_NEAR(fit->weibull3.gamma, gamma, 1e-4);
  EXPECT_NEAR(fit->weibull3.beta, profile.beta, 1e-5 * profile.beta);
  EXPECT_NEAR(fit->weibull3.eta, profile.eta, 1e-5 * profile.eta);
  EXPECT_NEAR(fit->loglik, profile.loglik, 1e-9);
}

// The covariance is the inverse of the Hessian of lnL by central
// differences, each entry to a thousandth of its parameters' standard
// deviations' product (the differences' truncation and rounding).
TEST_P(Weibull3Fit, CovarianceIsTheInverseOfTheNumericalHessian) {
  const Sample sample = GetParam().sample();
  const Result<Weibull3Mle> fit = FitWeibull3Mle(sample);
  ASSERT_TRUE(fit) << fit.reason();
  const std::vector<double> p = {fit->weibull3.beta, fit->weibull3.eta, fit->weibull3.gamma};
  std::vector<double> information(9);
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      const double di = 1e-4 * std::fabs(p[i]), dj = 1e-4 * std::fabs(p[j]);
      const auto at = [&](double si, double sj) {
        std::vector<double> q = p;
        q[i] += si * di;
        q[j] += sj * dj;
        return BruteLogLikelihood(sample, q);
      };
      information[i * 3 + j] = -(at(1, 1) - at(1, -1) - at(-1, 1) + at(-1, -1)) / (4 * di * dj);
    }
  }
  const std::vector<double> inverse = InverseOfPositiveDefinite(information, 3);
  ASSERT_EQ(inverse.size(), 9u);
  ASSERT_EQ(fit->covariance.size(), 9u);
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_NEAR(fit->covariance[k], inverse[k],
                1e-3 * std::sqrt(inverse[k / 3 * 4] * inverse[k % 3 * 4]))
        << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, Weibull3Fit, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The field sample with a failure before the first, at 75.8: the profile
// also rises without bound as gamma nears 75.8 (beta below 1 there), past
// a valley at 75.8 - gamma near 0.22, less than half a decade from the
// interior maximum near 0.6. That maximum is the estimate.
TEST(Weibull3InteriorMaximum, FoundBesideTheRiseTowardsTheFirstFailure) {
  Sample sample = FieldSample();
  sample.timed.push_back({75.8, Observation::kFailure, 1});
  EXPECT_GT(ProfileAt(sample, 75.8 - 1e-6).loglik, ProfileAt(sample, 75.8 - 0.6).loglik);
  const Result<Weibull3Mle> fit = FitWeibull3Mle(sample);
  ASSERT_TRUE(fit) << fit.reason();
  const double gamma = BruteGamma(sample, 75.8);
  EXPECT_NEAR(fit->weibull3.gamma, gamma, 1e-4);
  const BruteProfile profile = ProfileAt(sample, gamma);
  EXPECT_NEAR(fit->weibull3.beta, profile.beta, 1e-4 * profile.beta);
  EXPECT_NEAR(fit->loglik, profile.loglik, 1e-9);
}

// An entry at or before gamma changes nothing: the unit survived there with
// probability 1.
TEST(Weibull3Entries, AnEntryBeforeGammaCountsAsSurvival) {
  Sample early = FieldSample();
  early.entries.push_back({30, 2});
  const Result<Weibull3Mle> with = FitWeibull3Mle(early);
  const Result<Weibull3Mle> without = FitWeibull3Mle(FieldSample());
  ASSERT_TRUE(with && without);
  EXPECT_NEAR(with->weibull3.gamma, without->weibull3.gamma, 1e-9);
  EXPECT_NEAR(with->weibull3.beta, without->weibull3.beta, 1e-9);
  EXPECT_NEAR(with->loglik, without->loglik, 1e-9);
  // One after it does.
  Sample late = FieldSample();
  late.entries.push_back({77, 2});
  const Result<Weibull3Mle> moved = FitWeibull3Mle(late);
  ASSERT_TRUE(moved) << moved.reason();
  EXPECT_GT(std::fabs(moved->loglik - without->loglik), 1e-3);
}

// The number after `name = ` in a text.
double NumberAfter(const std::string& text, const std::string& name) {
  const std::size_t at = text.find(" " + name + " = ");
  EXPECT_NE(at, std::string::npos) << text;
  return at == std::string::npos ? std::nan("") : std::stod(text.substr(at + name.size() + 4));
}

// Ten bearings: the profile rises all the way to the first failure, with
// beta below 1 there; the refusal names the fit it reached.
TEST(Weibull3Refusals, ProfileRisingToTheFirstFailure) {
  const Sample sample = testing::WithSuspensions(
      testing::Failures({25, 43, 55, 61, 72, 88, 97, 110, 128, 150}), {160, 160});
  // The definition's profile rises at every step towards 25.
  double previous = -std::numeric_limits<double>::infinity();
  for (const double gamma : {-200.0, -50.0, 0.0, 10.0, 20.0, 24.0, 24.9, 24.999}) {
    const double value = ProfileAt(sample, gamma).loglik;
    EXPECT_GT(value, previous) << gamma;
    previous = value;
  }
  const Result<Weibull3Mle> fit = FitWeibull3Mle(sample);
  ASSERT_FALSE(fit);
  EXPECT_EQ(fit.reason().rfind(kWeibull3RisesToFirstFailure, 0), 0u) << fit.reason();
  // The fit reached: beta below 1, gamma just short of the first failure,
  // eta that of the two-parameter fit of t - gamma there.
  const double gamma = NumberAfter(fit.reason(), "gamma");
  EXPECT_LT(NumberAfter(fit.reason(), "beta"), 1);
  EXPECT_LT(gamma, 25);
  EXPECT_GT(gamma, 24.99);
  EXPECT_NEAR(NumberAfter(fit.reason(), "eta"), ProfileAt(sample, gamma).eta, 0.1);
}

// Points more skewed to the left than any Weibull: the profile rises as
// gamma falls, towards the smallest extreme value law.
TEST(Weibull3Refusals, ProfileRisingAsGammaFalls) {
  const Sample sample = testing::Failures({21.4, 41.2, 56.0, 61.6, 73.7, 86.8, 87.6, 87.9, 90.9,
                                           101.3, 109.5, 109.6, 111.7, 115.9, 117.1});
  EXPECT_GT(ProfileAt(sample, -300).loglik, ProfileAt(sample, -100).loglik);
  EXPECT_GT(ProfileAt(sample, -100).loglik, ProfileAt(sample, 0).loglik);
  const Result<Weibull3Mle> fit = FitWeibull3Mle(sample);
  ASSERT_FALSE(fit);
  EXPECT_EQ(fit.reason().rfind(kWeibull3RisesFarBelow, 0), 0u) << fit.reason();
  EXPECT_LT(NumberAfter(fit.reason(), "gamma"), -1000);
}

// Times up to the largest double: the scan of gamma stays within the
// doubles (its range is taken in logarithms), and the fit or its refusal
// comes back.
TEST(Weibull3Refusals, TimesNearTheLargestDouble) {
  const Sample sample = testing::Failures({1, 1e300, 1.7e308});
  const Result<Weibull3Mle> fit = FitWeibull3Mle(sample);
  if (fit) {
    EXPECT_TRUE(std::isfinite(fit->loglik));
  } else {
    EXPECT_FALSE(fit.reason().empty());
  }
}

// The same units a million time units later: gamma moves with them, and
// nothing else changes (every time is taken as t - first failure).
TEST(Weibull3Entries, ALaterOriginMovesGammaAlone) {
  constexpr double kLater = 1e6;
  Sample later = DelayedSample();
  for (TimedUnits& units : later.timed) units.time += kLater;
  for (EntryUnits& units : later.entries) units.time += kLater;
  const Result<Weibull3Mle> moved = FitWeibull3Mle(later);
  const Result<Weibull3Mle> fit = FitWeibull3Mle(DelayedSample());
  ASSERT_TRUE(moved && fit) << moved.reason() << fit.reason();
  EXPECT_NEAR(moved->weibull3.gamma - kLater, fit->weibull3.gamma, 1e-6);
  EXPECT_NEAR(moved->weibull3.beta, fit->weibull3.beta, 1e-7 * fit->weibull3.beta);
  EXPECT_NEAR(moved->weibull3.eta, fit->weibull3.eta, 1e-7 * fit->weibull3.eta);
  EXPECT_NEAR(moved->loglik, fit->loglik, 1e-8);
}

// Data no location can fit refuse as the two-parameter fit does.
TEST(Weibull3Refusals, DataNoLocationCanFit) {
  const struct {
    Sample sample;
    const char* reason;
  } cases[] = {
      {testing::WithSuspensions({}, {10, 20}), kAllSuspended},
      {testing::WithSuspensions(testing::Failures({30, 30}), {10, 20}), kAllFailuresAtLargestTime},
      {testing::WithSuspensions(testing::Failures({30, 30}), {10, 40}), kFewerThanTwoFailureTimes},
  };
  for (const auto& c : cases) {
    const Result<Weibull3Mle> fit = FitWeibull3Mle(c.sample);
    ASSERT_FALSE(fit);
    EXPECT_EQ(fit.reason(), c.reason);
  }
}

TEST(Weibull3Refusals, IntervalsAreNotFitted) {
  Sample sample = FieldSample();
  sample.intervals.push_back({100, 120, 1});
  const Result<Weibull3Mle> fit = FitWeibull3Mle(sample);
  ASSERT_FALSE(fit);
  EXPECT_EQ(fit.reason(), kWeibull3Intervals);
}

// The family row: Fisher bounds of every parameter, none by likelihood
// ratio (with the reason), and the delta method's gradients of ln t_p and
// u(t) are those of the fitted law's own quantile and survival.
TEST(Weibull3Row, GradientsAreThoseOfTheLaw) {
  const FamilyRow* row = FindFamily(Distribution::kWeibull3);
  ASSERT_NE(row, nullptr);
  const Result<FamilyFit> fit = row->fit(FieldSample(), 0.9);
  ASSERT_TRUE(fit) << fit.reason();
  EXPECT_FALSE(fit->likelihood_ratio);
  EXPECT_EQ(fit->likelihood_ratio_missing, kWeibull3NoLikelihoodRatio);
  const ModelFit& model = fit->model;
  const auto law = [](const std::vector<double>& p) {
    return Weibull3Parameters{p[0], p[1], p[2]};
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const double h = 1e-6 * std::fabs(model.parameters[i]);
    std::vector<double> up = model.parameters, down = model.parameters;
    up[i] += h;
    down[i] -= h;
    const double log_t =
        (std::log(Quantile(law(up), 0.1)) - std::log(Quantile(law(down), 0.1))) / (2 * h);
    EXPECT_NEAR(row->log_quantile(model, 0.1).gradient[i], log_t, 1e-6 * std::fabs(log_t) + 1e-9);
    // u = ln(-ln R(t)).
    const auto u = [&](const std::vector<double>& p) {
      return std::log(-LogSurvival(law(p), 150));
    };
    EXPECT_NEAR(row->standardised(model, 150).gradient[i], (u(up) - u(down)) / (2 * h), 1e-6);
  }
  EXPECT_NEAR(std::exp(row->log_quantile(model, 0.1).value), Quantile(model.fitted, 0.1), 1e-9);
  EXPECT_NEAR(row->survival_of(row->standardised(model, 150).value),
              std::exp(LogSurvival(model.fitted, 150)), 1e-12);
  // Before gamma nothing has failed, whatever the parameters.
  const Bounds before = FamilyReliabilityBounds(*row, model, model.parameters[2] - 1, 0.9);
  EXPECT_EQ(before.lower, 1.0);
  EXPECT_EQ(before.upper, 1.0);
  // gamma's Fisher bounds are linear: symmetric about it.
  const Bounds gamma = FisherParameterBounds(model, 2, row->parameters[2].scale, 0.9);
  EXPECT_NEAR(gamma.upper - model.parameters[2], model.parameters[2] - gamma.lower, 1e-9);
}

}  // namespace
}  // namespace fiab::analysis
