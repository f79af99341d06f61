#include "weibull/weibull_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "weibull/weibull_fitting.h"
#include "weibull/weibull_moments.h"
#include "weibull_lots.h"

namespace fiab {
namespace {

using testing::WeibullLot;

TEST(CheckWeibullLot, RefusesLotsNoLineFits) {
  TestLot too_many = WeibullLot(250, {1, 2});
  too_many.FailureCount = 201;
  TestLot more_failures = WeibullLot(2, {1, 2, 3});
  TestLot negative = WeibullLot(10, {1, 2, 3});
  negative.FailureTimes[2] = -4;
  // Each row: the lot and the reason expected ("" when it is accepted).
  const struct {
    TestLot lot;
    std::string reason;
  } cases[] = {
      {WeibullLot(10, {}), " sunt necesare cel putin doua defecte."},
      {WeibullLot(10, {50}), " sunt necesare cel putin doua defecte."},
      {too_many, " lotul are mai mult de 200 de defecte."},
      {more_failures, " lotul are mai multe defecte decat componente."},
      {WeibullLot(10, {0, 5, 7}), " un moment de defectare este 0."},
      {negative, " un moment de defectare este negativ."},
      {WeibullLot(10, {9, 9, 9}), " toate momentele de defectare sunt egale."},
      {WeibullLot(3, {9, 9, 10}), ""},
      {WeibullLot(2, {32766, 32767}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const Status outcome = CheckWeibullLot(c.lot);
    EXPECT_EQ(c.reason.empty(), outcome.has_value());
    EXPECT_EQ(c.reason, outcome.reason());
  }
}

WeibullFit FittedLine(double slope, double intercept) {
  WeibullFit fit;
  fit.Slope = slope;
  fit.Intercept = intercept;
  return fit;
}

TEST(CheckWeibullParameters, RefusesWhatTheReportCannotPrint) {
  // Each row: slope, intercept, the reason expected ("" when accepted).
  const struct {
    double slope, intercept;
    std::string reason;
  } cases[] = {
      {1.118320183208839, -7.512348401178392, ""},
      // The smallest beta: Gamma(1 + 2/beta) is near the largest double, so
      // only a small ita keeps the dispersion within range.
      {kSmallestShape, 0.1, ""},
      {kSmallestShape, -0.1, " valorile parametrilor sunt prea mari."},
      {kSmallestShape * 0.999, 0.1, " parametrul beta este prea mic."},
      {-1.0, -0.1, " parametrul beta este prea mic."},
      // Two failures at 1000 and 1005 of 2: beta near 200, A = ita^beta overflows.
      {199.8, -1380.0, " valorile parametrilor sunt prea mari."},
      // ita = exp(10.4 / 0.0667), about 6E+67: large, but every value prints.
      {0.0667, -10.4, ""},
      // ita = 1E+150 prints; 1E+160 does not, its square (the dispersion) overflows.
      {1.0, -std::log(1e150), ""},
      {1.0, -std::log(1e160), " valorile parametrilor sunt prea mari."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.slope << " " << c.intercept);
    const Status outcome = CheckWeibullParameters(FittedLine(c.slope, c.intercept));
    EXPECT_EQ(c.reason.empty(), outcome.has_value());
    EXPECT_EQ(c.reason, outcome.reason());
  }
}

TEST(CheckWeibullParameters, AcceptedParametersGiveFiniteValues) {
  // Over a grid of shapes and scales, from far too small to far too large,
  // every accepted pair gives finite parameters and moments, and the square
  // root's argument stays positive.
  int accepted = 0;
  for (double beta = 0.005; beta < 1e4; beta *= 1.37) {
    for (double log_ita = -60.0; log_ita < 800.0; log_ita += 23.0) {
      SCOPED_TRACE(::testing::Message() << beta << " " << log_ita);
      WeibullFit fit = FittedLine(beta, -beta * log_ita);
      if (!CheckWeibullParameters(fit)) continue;
      ++accepted;
      const WeibullParameters parameters = ParametersOfLine(fit.Slope, fit.Intercept);
      fit.Beta = parameters.beta;
      fit.Ita = parameters.ita;
      ComputeMomentFactors(fit);
      EXPECT_GT(fit.MomentFactor2 - fit.MomentFactor1 * fit.MomentFactor1, 0.0);
      EXPECT_TRUE(std::isfinite(fit.Ita));
      EXPECT_TRUE(std::isfinite(WeibullMeanTime(fit)));
      EXPECT_TRUE(std::isfinite(WeibullDispersion(fit)));
      EXPECT_TRUE(std::isfinite(WeibullStdDeviation(fit)));
    }
  }
  // The grid reaches both sides of every limit.
  EXPECT_GT(accepted, 100);
}

TEST(CheckRequestedR, OnlyStrictlyBetweenZeroAndOneWithAFiniteTime) {
  WeibullFit fit;
  fit.Beta = 1.118320183208839;
  fit.Ita = 826.7721345429384;
  const double tiny = std::numeric_limits<double>::denorm_min();
  // Each row: what was read and the status expected.
  const struct {
    RealInput input;
    CheckVerdict status;
  } cases[] = {
      {{ReadStatus::kOk, 0.9}, CheckVerdict::kAccepted},
      {{ReadStatus::kOk, 0.5}, CheckVerdict::kAccepted},
      {{ReadStatus::kOk, 1e-300}, CheckVerdict::kAccepted},
      {{ReadStatus::kOk, 0.9999999999999999}, CheckVerdict::kAccepted},
      {{ReadStatus::kInvalid, 0.5}, CheckVerdict::kRefused},
      {{ReadStatus::kOk, 0.0}, CheckVerdict::kRefused},
      {{ReadStatus::kOk, 1.0}, CheckVerdict::kRefused},
      {{ReadStatus::kOk, -0.5}, CheckVerdict::kRefused},
      {{ReadStatus::kOk, 1.5}, CheckVerdict::kRefused},
      // 1/R overflows: no time to print.
      {{ReadStatus::kOk, tiny}, CheckVerdict::kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.value);
    EXPECT_EQ(c.status, CheckRequestedR(c.input, fit));
  }
}

TEST(CheckRequestedR, RefusesAQuantileADoubleCannotHold) {
  WeibullFit fit;
  fit.Beta = kSmallestShape;
  fit.Ita = 1e70;
  // With beta near 1/85 the time is ita * (ln 1/R)^84.5: about 3E+56 at
  // R = 0.5, past any double at R = 1E-300.
  EXPECT_EQ(CheckVerdict::kAccepted, CheckRequestedR({ReadStatus::kOk, 0.5}, fit));
  EXPECT_EQ(CheckVerdict::kRefused, CheckRequestedR({ReadStatus::kOk, 1e-300}, fit));
  EXPECT_FALSE(std::isfinite(QuantileTime(fit, 1e-300)));
}

}  // namespace
}  // namespace fiab
