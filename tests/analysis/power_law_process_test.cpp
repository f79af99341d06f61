/*
 * Checks FitPowerLaw, which estimates lambda and beta of a process whose expected number of
 * failures by time t is lambda t^beta, against results worked out separately here. Systems with a
 * common end are compared with closed forms, and systems of unequal spans with a likelihood whose
 * maximum and curvature must agree with the estimate and its Fisher bounds. A single system is
 * held to chi-square bounds. Seeded simulations then count how often both kinds of bounds contain
 * the true values, and the last test expects a refusal with an exact reason.
 */
#include "analysis/power_law_process.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <random>
#include <vector>

#include "repairable_systems_samples.h"

namespace fiab::analysis {
namespace {

// p is the probability below the returned point, so 0.05 and 0.95 cut off the two 5 % tails of a
// 90 % interval.
double ChiSquare(double degrees, double p) {
  return boost::math::quantile(boost::math::chi_squared_distribution<double>(degrees), p);
}

TEST(FitPowerLaw, SystemsEndingTogetherHaveTheClosedForm) {
  // Every system observed to 10: beta = N / sum of ln(10 / t) = 5 / ln(250),
  // lambda = N / (3 10^beta).
  const std::vector<RepairableSystem> systems = {{"A", {2, 5}, 10, Termination::kTime},
                                                 {"B", {5}, 10, Termination::kTime},
                                                 {"C", {1, 8}, 10, Termination::kTime}};
  const Result<PowerLawFit> fit = FitPowerLaw(systems, 0.9);
  ASSERT_TRUE(fit) << fit.reason();
  const double beta = 5 / std::log(250.0);
  EXPECT_NEAR(fit->beta, beta, 1e-14);
  const double lambda = 5 / (3 * std::pow(10, beta));
  // Dividing by the expected value makes the tolerance relative, whatever the size of lambda.
  EXPECT_NEAR(fit->lambda / lambda, 1.0, 1e-14);
  // Three systems get Fisher bounds even though they end together; the chi-square bounds are
  // expected below for a single system.
  EXPECT_EQ(fit->bounds_method, PowerLawBoundsMethod::kFisher);
  EXPECT_EQ(fit->end, 10);
  EXPECT_NEAR(fit->intensity_at_end / (lambda * beta * std::pow(10, beta - 1)), 1.0, 1e-14);
  EXPECT_NEAR(fit->mtbf_at_end * fit->intensity_at_end, 1.0, 1e-14);
}

// ln L of the power-law process at (ln lambda, ln beta).
double LogLikelihood(const std::vector<RepairableSystem>& systems, double log_lambda,
                     double log_beta) {
  const double lambda = std::exp(log_lambda);
  const double beta = std::exp(log_beta);
  double value = 0;
  for (const RepairableSystem& system : systems) {
    for (const double t : system.failure_times) {
      // The log of the intensity lambda beta t^(beta - 1) at a failure, which needs t > 0.
      value += std::log(lambda * beta) + (beta - 1) * std::log(t);
    }
    // The expected number of failures over the system's span. It stands outside the inner loop
    // because a system without failures still counts as exposure.
    value -= lambda * std::pow(system.end, beta);
  }
  return value;
}

TEST(FitPowerLaw, SystemsOfDifferentSpansAreFittedAtTheLikelihoodsMaximum) {
  const std::vector<RepairableSystem> systems = testing::ThreeSystems();
  const Result<PowerLawFit> fit = FitPowerLaw(systems, 0.9);
  ASSERT_TRUE(fit) << fit.reason();
  const double a = std::log(fit->lambda);
  const double b = std::log(fit->beta);
  const double best = LogLikelihood(systems, a, b);
  for (const double da : {-1e-4, 0.0, 1e-4}) {
    for (const double db : {-1e-4, 0.0, 1e-4}) {
      // The centre is left out because a strict comparison of the maximum with itself would fail.
      if (da != 0 || db != 0) {
        EXPECT_LT(LogLikelihood(systems, a + da, b + db), best);
      }
    }
  }
  EXPECT_LT(fit->beta_bounds.lower, fit->beta);
  EXPECT_GT(fit->beta_bounds.upper, fit->beta);
}

TEST(FitPowerLaw, FisherBoundsInvertTheNumericalHessian) {
  // The observed information at the estimate, by central differences of
  // lnL in (ln lambda, ln beta), gives the same bounds.
  const std::vector<RepairableSystem> systems = testing::ThreeSystems();
  const Result<PowerLawFit> fit = FitPowerLaw(systems, 0.9);
  ASSERT_TRUE(fit);
  const auto loglik = [&systems](double a, double b) { return LogLikelihood(systems, a, b); };
  const double a = std::log(fit->lambda);
  const double b = std::log(fit->beta);
  const double h = 1e-4;
  const double aa = -(loglik(a + h, b) - 2 * loglik(a, b) + loglik(a - h, b)) / (h * h);
  const double bb = -(loglik(a, b + h) - 2 * loglik(a, b) + loglik(a, b - h)) / (h * h);
  const double ab =
      -(loglik(a + h, b + h) - loglik(a + h, b - h) - loglik(a - h, b + h) + loglik(a - h, b - h)) /
      (4 * h * h);
  // Inverting the 2x2 information matrix gives the variances: aa / det for ln beta and bb / det
  // for ln lambda. The diagonal terms change places, and ab carries the correlation of the two
  // estimates.
  const double det = aa * bb - ab * ab;
  // The 95 % point of the standard normal, which matches the 0.9 passed to FitPowerLaw with 5 %
  // left in each tail.
  const double z = 1.6448536269514722;
  EXPECT_NEAR(std::log(fit->beta_bounds.upper) - b, z * std::sqrt(aa / det), 1e-6);
  EXPECT_NEAR(std::log(fit->lambda_bounds.upper) - a, z * std::sqrt(bb / det), 1e-6);
}

TEST(FitPowerLaw, OneSystemHasTheExactChiSquareBounds) {
  // Each row: a system ended by time or at its last failure, and the
  // degrees of freedom of beta's law and of lambda's upper bound.
  struct Row {
    RepairableSystem system;
    double beta_degrees, lambda_upper_degrees;
  };
  // With N = 4, ending by time gives 2N = 8 and 2N + 2 = 10 degrees; ending at the last failure
  // gives 2(N - 1) = 6 and 2N = 8. The divisor 8 in the beta checks is 2N in both rows.
  const Row rows[] = {
      {{"T", {10, 40, 90, 160}, 200, Termination::kTime}, 8, 10},
      {{"F", {10, 40, 90, 160}, 160, Termination::kFailure}, 6, 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.system.name);
    const Result<PowerLawFit> fit = FitPowerLaw({row.system}, 0.9);
    ASSERT_TRUE(fit) << fit.reason();
    EXPECT_EQ(fit->bounds_method, PowerLawBoundsMethod::kChiSquare);
    EXPECT_NEAR(fit->beta_bounds.lower, fit->beta * ChiSquare(row.beta_degrees, 0.05) / 8, 1e-13);
    EXPECT_NEAR(fit->beta_bounds.upper, fit->beta * ChiSquare(row.beta_degrees, 0.95) / 8, 1e-13);
    // Multiplying a lambda bound by end^beta turns it into a bound on the expected number of
    // failures, with beta held at its estimate.
    const double end_power = std::pow(row.system.end, fit->beta);
    EXPECT_NEAR(fit->lambda_bounds.lower * end_power, ChiSquare(8, 0.05) / 2, 1e-12);
    EXPECT_NEAR(fit->lambda_bounds.upper * end_power, ChiSquare(row.lambda_upper_degrees, 0.95) / 2,
                1e-12);
  }
}

TEST(FitPowerLaw, SimulatedProcessesAreEstimatedAndCoveredAsTheTheorySays) {
  // 600 seeded single systems with beta = 0.7 (improving), time-terminated:
  // given N, N beta^ / beta has mean N / (N - 1) (2 N beta / beta^ is
  // chi-square with 2N degrees of freedom), and the exact 90 % bounds
  // hold beta in 90 % of runs (within 4 binomial standard deviations).
  std::mt19937_64 random(2024);
  const double beta = 0.7;
  int runs = 0;
  int covered = 0;
  double scaled_sum = 0;
  for (int run = 0; run < 600; ++run) {
    const RepairableSystem system = testing::SimulatedSystem(random, 2.0, beta, 100);
    const Result<PowerLawFit> fit = FitPowerLaw({system}, 0.9);
    if (!fit || system.failure_times.size() < 3) continue;
    const double n = static_cast<double>(system.failure_times.size());
    ++runs;
    // Given N, beta^ / beta has mean N / (N - 1), so the factor (n - 1) / n brings each term's
    // mean to 1 and runs with different counts can be averaged.
    scaled_sum += fit->beta / beta * (n - 1) / n;
    covered += fit->beta_bounds.lower <= beta && beta <= fit->beta_bounds.upper;
  }
  // Keeps the skipped runs few, so that the averages below rest on nearly the whole simulation.
  ASSERT_GT(runs, 550);
  // With all 600 runs kept this is about 0.049, so coverage from 0.851 to 0.949 passes.
  const double spread = 4 * std::sqrt(0.9 * 0.1 / runs);
  EXPECT_NEAR(static_cast<double>(covered) / runs, 0.9, spread);
  EXPECT_NEAR(scaled_sum / runs, 1.0, 0.03);
}

TEST(FitPowerLaw, FisherBoundsOfManySystemsCoverBeta) {
  // 300 seeded fleets of 20 systems of different spans: the Fisher 90 %
  // bounds hold the true beta in close to 90 % of fleets.
  std::mt19937_64 random(99);
  // The standard fixes the generator's sequence but not this distribution's algorithm, so another
  // standard library may draw different fleets from the same seed.
  std::uniform_real_distribution<double> span(50, 150);
  int covered_beta = 0;
  int covered_lambda = 0;
  const int fleets = 300;
  for (int fleet = 0; fleet < fleets; ++fleet) {
    std::vector<RepairableSystem> systems;
    for (int i = 0; i < 20; ++i)
      systems.push_back(testing::SimulatedSystem(random, 0.05, 1.4, span(random)));
    const Result<PowerLawFit> fit = FitPowerLaw(systems, 0.9);
    ASSERT_TRUE(fit) << fit.reason();
    covered_beta += fit->beta_bounds.lower <= 1.4 && 1.4 <= fit->beta_bounds.upper;
    covered_lambda += fit->lambda_bounds.lower <= 0.05 && 0.05 <= fit->lambda_bounds.upper;
  }
  // For 300 fleets this is about 0.069, wider than in the test above because there are fewer
  // trials.
  const double spread = 4 * std::sqrt(0.9 * 0.1 / fleets);
  EXPECT_NEAR(static_cast<double>(covered_beta) / fleets, 0.9, spread);
  EXPECT_NEAR(static_cast<double>(covered_lambda) / fleets, 0.9, spread);
}

TEST(FitPowerLaw, RefusesDataWithoutAFiniteEstimate) {
  // In the first row the log-likelihood is just -lambda 10^beta, which keeps rising as lambda
  // falls towards 0, so it has no maximum at a positive lambda.
  const struct {
    std::vector<RepairableSystem> systems;
    const char* reason;
  } rows[] = {
      {{{"A", {}, 10, Termination::kTime}},
       "Niciun sistem nu are defectari: procesul nu poate fi estimat."},
      {{{"A", {10}, 10, Termination::kFailure}, {"B", {4, 4}, 4, Termination::kFailure}},
       "Toate defectarile sunt la sfarsitul observarii sistemului lor: beta nu are o estimare "
       "finita."},
  };
  for (const auto& row : rows) {
    const Result<PowerLawFit> fit = FitPowerLaw(row.systems, 0.9);
    ASSERT_FALSE(fit);
    // The text is compared in full, so rewording a message in FitPowerLaw means changing it here
    // too.
    EXPECT_EQ(fit.reason(), row.reason);
  }
}

}  // namespace
}  // namespace fiab::analysis
