#include "analysis/weibull_mle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis_samples.h"
#include "brute_force_likelihood.h"

namespace fiab::analysis {
namespace {

using testing::BruteForceBestLogEta;
using testing::BruteForceLogLikelihood;
using testing::Failures;
using testing::GoldenMaximum;
using testing::WithSuspensions;

// The brute-force maximum by nested golden searches over ln beta and ln eta.
WeibullParameters BruteForceMaximum(const Sample& sample, double low_log_eta, double high_log_eta) {
  const auto best_at = [&](double log_beta) {
    const double beta = std::exp(log_beta);
    return BruteForceLogLikelihood(
        sample, beta, std::exp(BruteForceBestLogEta(sample, beta, low_log_eta, high_log_eta)));
  };
  const double beta = std::exp(GoldenMaximum(best_at, std::log(0.05), std::log(2000.0), 1e-11));
  return {beta, std::exp(BruteForceBestLogEta(sample, beta, low_log_eta, high_log_eta))};
}

// A golden search on a maximum finds its argument only to about
// sqrt(machine epsilon) of the likelihood's curvature scale: 1e-6 relative
// holds with margin on these small samples; the maximum value itself is
// flat there and agrees to 1e-10.
constexpr double kBruteForceTolerance = 1e-6;
constexpr double kLoglikTolerance = 1e-10;

struct BruteForceCase {
  const char* what;
  Sample sample;
};

std::vector<BruteForceCase> BruteForceCases() {
  Sample grouped;
  grouped.timed = {{120, Observation::kFailure, 3},
                   {340, Observation::kSuspension, 4},
                   {500, Observation::kFailure, 2},
                   {90, Observation::kFailure, 1},
                   {500, Observation::kSuspension, 6}};
  return {
      {"complete", Failures({25, 43, 53, 65, 76, 86, 95, 115, 132, 150})},
      {"suspensions among failures",
       WithSuspensions(Failures({315, 487, 512, 660, 753, 848}), {386, 509, 613, 725, 811, 872})},
      {"heavily censored", WithSuspensions(Failures({10, 20}), std::vector<double>(60, 30))},
      {"counts, ties and a suspension at a failure time", grouped},
      {"steep shape, large times",
       Failures({1.0e9 + 1e6, 1.0e9 + 3e6, 1.0e9 + 4e6, 1.0e9 + 7e6, 1.0e9 + 9e6})},
      {"shallow shape", Failures({0.001, 0.3, 7, 200, 9000, 40000})},
  };
}

TEST(FitWeibullMle, AgreesWithBruteForceMaximum) {
  for (const BruteForceCase& row : BruteForceCases()) {
    SCOPED_TRACE(row.what);
    const Result<WeibullMle> mle = FitWeibullMle(row.sample);
    ASSERT_TRUE(mle) << mle.reason();
    double smallest = 1e300, largest = 0;
    for (const TimedUnits& units : row.sample.timed) {
      smallest = std::min(smallest, units.time);
      largest = std::max(largest, units.time);
    }
    const WeibullParameters brute =
        BruteForceMaximum(row.sample, std::log(smallest) - 5, std::log(largest) + 5);
    EXPECT_NEAR(brute.beta, mle->weibull.beta, kBruteForceTolerance * brute.beta);
    EXPECT_NEAR(brute.eta, mle->weibull.eta, kBruteForceTolerance * brute.eta);
    const double brute_loglik = BruteForceLogLikelihood(row.sample, brute.beta, brute.eta);
    EXPECT_NEAR(brute_loglik, mle->loglik, kLoglikTolerance * std::fabs(brute_loglik));
    // The library's maximum is at least as high as the search's.
    EXPECT_GE(mle->loglik, brute_loglik - 1e-12 * std::fabs(brute_loglik));
    EXPECT_NEAR(BruteForceLogLikelihood(row.sample, mle->weibull.beta, mle->weibull.eta),
                mle->loglik, 1e-12 * std::fabs(mle->loglik));
  }
}

// At the estimate the likelihood's slope vanishes: a Newton step on central
// differences of the brute-force likelihood, in ln beta and in ln eta, moves
// less than 1e-8 (the differences' truncation, h^2 times the third over the
// second derivative, stays below 1e-9 here).
TEST(FitWeibullMle, LikelihoodIsFlatAtTheEstimate) {
  for (const BruteForceCase& row : BruteForceCases()) {
    SCOPED_TRACE(row.what);
    const Result<WeibullMle> mle = FitWeibullMle(row.sample);
    ASSERT_TRUE(mle);
    const double b = mle->weibull.beta, e = mle->weibull.eta, h = 1e-5;
    const auto lnl = [&](double db, double de) {
      return BruteForceLogLikelihood(row.sample, b * std::exp(db), e * std::exp(de));
    };
    const double centre = lnl(0, 0);
    const double beta_step =
        (lnl(h, 0) - lnl(-h, 0)) / (2 * h) / ((lnl(h, 0) - 2 * centre + lnl(-h, 0)) / (h * h));
    const double eta_step =
        (lnl(0, h) - lnl(0, -h)) / (2 * h) / ((lnl(0, h) - 2 * centre + lnl(0, -h)) / (h * h));
    EXPECT_LT(std::fabs(beta_step), 1e-8);
    EXPECT_LT(std::fabs(eta_step), 1e-8);
  }
}

// The log-likelihood is in the input's time unit: the same data in a unit 60
// times smaller keep beta, multiply eta by 60 and lower ln L by r ln 60.
TEST(FitWeibullMle, LogLikelihoodIsInTheInputUnit) {
  const Sample minutes = WithSuspensions(Failures({12, 30, 41, 55, 80}), {60, 90, 90});
  Sample seconds = minutes;
  for (TimedUnits& units : seconds.timed) units.time *= 60;
  const Result<WeibullMle> in_minutes = FitWeibullMle(minutes);
  const Result<WeibullMle> in_seconds = FitWeibullMle(seconds);
  ASSERT_TRUE(in_minutes && in_seconds);
  // Both solve one equation to 1e-12 relative.
  EXPECT_NEAR(in_minutes->weibull.beta, in_seconds->weibull.beta, 1e-11 * in_minutes->weibull.beta);
  EXPECT_NEAR(60 * in_minutes->weibull.eta, in_seconds->weibull.eta,
              1e-11 * in_seconds->weibull.eta);
  EXPECT_NEAR(in_minutes->loglik - 5 * std::log(60.0), in_seconds->loglik, 1e-10);
}

// Intervals a hundred-thousandth of their time wide around exact failure
// times: the interval likelihood is the density times the width plus a term
// of the width squared, so the estimates agree to about 1e-9; 1e-7 leaves
// room for the two solvers' tolerances.
TEST(FitWeibullMle, NarrowIntervalsMatchExactTimes) {
  const std::vector<double> times = {315, 487, 512, 660, 753, 848, 1020};
  const Sample exact = WithSuspensions(Failures(times), {386, 509, 613, 725, 811, 872});
  Sample narrow = WithSuspensions(Sample{}, {386, 509, 613, 725, 811, 872});
  for (double t : times) narrow.intervals.push_back({t * (1 - 5e-6), t * (1 + 5e-6), 1});
  const Result<WeibullMle> from_exact = FitWeibullMle(exact);
  const Result<WeibullMle> from_narrow = FitWeibullMle(narrow);
  ASSERT_TRUE(from_exact && from_narrow) << from_narrow.reason();
  EXPECT_NEAR(from_exact->weibull.beta, from_narrow->weibull.beta, 1e-7 * from_exact->weibull.beta);
  EXPECT_NEAR(from_exact->weibull.eta, from_narrow->weibull.eta, 1e-7 * from_exact->weibull.eta);
  // ln L differs by the failures' sum of ln(width).
  double log_widths = 0;
  for (double t : times) log_widths += std::log(t * 1e-5);
  EXPECT_NEAR(from_exact->loglik + log_widths, from_narrow->loglik, 1e-6);
}

// Grouped data (counts per interval, the survivors suspended at the end,
// one interval from zero) against the brute-force maximum of F(b) - F(a).
TEST(FitWeibullMle, IntervalsAgreeWithBruteForceMaximum) {
  const Sample grouped{{{400, Observation::kSuspension, 9}, {150, Observation::kSuspension, 2}},
                       {{0, 100, 3}, {100, 200, 7}, {200, 300, 6}, {300, 400, 4}}};
  const Sample mixed{{{250, Observation::kFailure, 1}, {330, Observation::kSuspension, 3}},
                     {{50, 120, 2}, {120, 300, 4}, {100, 400, 1}}};
  for (const Sample& sample : {grouped, mixed}) {
    const Result<WeibullMle> mle = FitWeibullMle(sample);
    ASSERT_TRUE(mle) << mle.reason();
    const WeibullParameters brute = BruteForceMaximum(sample, std::log(10.0), std::log(1e5));
    EXPECT_NEAR(brute.beta, mle->weibull.beta, kBruteForceTolerance * brute.beta);
    EXPECT_NEAR(brute.eta, mle->weibull.eta, kBruteForceTolerance * brute.eta);
    EXPECT_NEAR(BruteForceLogLikelihood(sample, mle->weibull.beta, mle->weibull.eta), mle->loglik,
                1e-12 * std::fabs(mle->loglik));
  }
}

// Each row: data without a maximum likelihood estimate and the reason given.
struct RefusedCase {
  const char* what;
  Sample sample;
  std::string reason;
};

TEST(FitWeibullMle, RefusesDataWithoutAnEstimate) {
  const std::string all_suspended = "Toate unitatile sunt suspendate: nu exista nicio defectare.";
  const std::string at_largest =
      "Toate defectarile sunt la cel mai mare timp: verosimilitatea nu are maxim.";
  const std::string one_time =
      "Mai putin de doua momente distincte de defectare: parametrii nu pot fi estimati.";
  const std::string no_maximum = "Verosimilitatea nu are maxim pentru aceste date.";
  const RefusedCase rows[] = {
      {"empty", Sample{}, all_suspended},
      {"all suspended", WithSuspensions(Sample{}, {10, 20, 30}), all_suspended},
      {"one failure", Failures({40}), at_largest},
      {"equal failure times", Failures({40, 40, 40}), at_largest},
      {"failures at the largest time", WithSuspensions(Failures({100, 100}), {50, 100}),
       at_largest},
      {"one failure time, later suspensions", WithSuspensions(Failures({50, 50}), {80, 90}),
       one_time},
      {"one interval", Sample{{{300, Observation::kSuspension, 4}}, {{100, 200, 5}}}, one_time},
      // All units fail in two adjacent intervals: F can rise from one half to
      // nearly one across 10, so ever steeper shapes keep raising the likelihood.
      {"intervals without survivors", Sample{{}, {{0, 10, 5}, {10, 20, 5}}}, no_maximum},
  };
  for (const RefusedCase& row : rows) {
    SCOPED_TRACE(row.what);
    const Result<WeibullMle> mle = FitWeibullMle(row.sample);
    EXPECT_FALSE(mle);
    EXPECT_EQ(row.reason, mle.reason());
  }
}

}  // namespace
}  // namespace fiab::analysis
