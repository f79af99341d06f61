#include "weibull/weibull_fitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "weibull_lots.h"

namespace fiab {
namespace {

using testing::WeibullLot;

// Reference values come from an independent evaluation in Python of the same
// formulas in the same order on IEEE doubles and the same C library, so they
// agree to the last bits; 1e-12 relative leaves room for a few ulps of a
// different libm and still catches any change of formula or order that
// would show in the report's eleven digits.
constexpr double kRelTol = 1e-12;

void ExpectClose(double expected, double actual) {
  EXPECT_NEAR(expected, actual, std::fabs(expected) * kRelTol);
}

TEST(FitWeibull, FourFailuresOfTen) {
  const TestLot lot = WeibullLot(10, {100, 200, 300, 400});
  WeibullFit fit;
  FitWeibull(lot, fit);
  const double plot_y[] = {-2.3506186555132937, -1.6060900454890572, -1.144278085736196,
                           -0.7941060117644023};
  for (int i = 1; i <= 4; ++i) {
    ExpectClose(i / 11.0, fit.MeanRankF[i]);
    ExpectClose(std::log(100.0 * i), fit.PlotX[i]);
    ExpectClose(plot_y[i - 1], fit.PlotY[i]);
  }
  EXPECT_EQ(4 / 11.0, fit.MaxEmpiricalF);
  ExpectClose(1.118320183208839, fit.Slope);
  ExpectClose(-7.512348401178392, fit.Intercept);
}

// Each row: N, the failure times, the expected Slope, Intercept, A, Beta, Ita
// and FittedF.
struct DerivedCase {
  std::int16_t component_count;
  std::vector<int> times;
  double slope, intercept, scale_power, ita;
  std::vector<double> fitted_f;
};

TEST(DeriveWeibullParameters, MatchesReference) {
  const DerivedCase cases[] = {
      {10,
       {100, 200, 300, 400},
       1.118320183208839,
       -7.512348401178392,
       1830.5072645698494,
       826.7721345429384,
       {0.08990283080068884, 0.1849542839911258, 0.2751875777630064, 0.3585226301903227}},
      // Ties: equal x with different y still give a line.
      {10,
       {5, 5, 5, 6},
       4.970465001965913,
       -9.69998374550365,
       16317.341965684398,
       7.039410303694632,
       {0.1669182014033429, 0.1669182014033429, 0.1669182014033429, 0.3636363636363116}},
      // Two failures: the line goes through both points.
      {5,
       {7, 30},
       0.5492131598872798,
       -2.770702817100897,
       15.969853953005208,
       155.22237300646478,
       {0.16666666666666652, 0.3333333333333327}},
  };
  for (const DerivedCase& c : cases) {
    SCOPED_TRACE(c.times.back());
    TestLot lot;
    lot.ComponentCount = c.component_count;
    lot.FailureCount = static_cast<std::int16_t>(c.times.size());
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      lot.FailureTimes[static_cast<int>(i) + 1] = static_cast<std::int16_t>(c.times[i]);
    }
    WeibullFit fit;
    FitWeibull(lot, fit);
    DeriveWeibullParameters(lot, fit);
    ExpectClose(c.slope, fit.Slope);
    ExpectClose(c.intercept, fit.Intercept);
    ExpectClose(c.scale_power, fit.ScalePower);
    EXPECT_EQ(fit.Slope, fit.Beta);
    ExpectClose(c.ita, fit.Ita);
    for (std::size_t i = 0; i < c.fitted_f.size(); ++i) {
      // FittedF near 1 - exp(-small) loses digits relative to itself, so
      // compare with an absolute bound.
      EXPECT_NEAR(c.fitted_f[i], fit.FittedF[static_cast<int>(i) + 1], 1e-14);
    }
  }
}

TEST(LeastSquaresLine, ExactLineIsRecovered) {
  List200<double> x;
  List200<double> y;
  for (int i = 1; i <= 5; ++i) {
    x[i] = i;
    y[i] = 2.5 * i - 3.0;
  }
  const Line line = LeastSquaresLine(5, x, y);
  EXPECT_NEAR(2.5, line.slope, 1e-12);
  EXPECT_NEAR(-3.0, line.intercept, 1e-12);
}

TEST(LeastSquaresLine, ReadsOnlyTheFirstNEntries) {
  List200<double> x;
  List200<double> y;
  x[1] = 0.0;
  y[1] = 1.0;
  x[2] = 1.0;
  y[2] = 3.0;
  x[3] = 5.0;  // beyond n: must not pull the line
  y[3] = -100.0;
  const Line line = LeastSquaresLine(2, x, y);
  EXPECT_DOUBLE_EQ(2.0, line.slope);
  EXPECT_DOUBLE_EQ(1.0, line.intercept);
}

TEST(FitWeibull, EveryComponentFailedKeepsTheLastPointFinite) {
  const TestLot lot = WeibullLot(3, {10, 20, 40});
  WeibullFit fit;
  FitWeibull(lot, fit);
  EXPECT_DOUBLE_EQ(0.75, fit.MaxEmpiricalF);
  EXPECT_TRUE(std::isfinite(fit.PlotY[3]));
  EXPECT_GT(fit.Slope, 0.0);
}

}  // namespace
}  // namespace fiab
