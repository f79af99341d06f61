#include "weibull/goodness_of_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "weibull/critical_values.h"
#include "weibull/weibull_fitting.h"
#include "weibull_lots.h"

namespace fiab {
namespace {

using testing::WeibullLot;

// Each row: a risk, a number of failures and the critical value expected.
struct CriticalCase {
  double risk;
  int n;
  double value;
};

TEST(CriticalValue, TableRowsColumnsAndLargeSamples) {
  // clang-format off
  const CriticalCase cases[] = {
      {0.20, 2, .900}, {0.15, 2, .925}, {0.10, 2, .950}, {0.05, 2, .975}, {0.01, 2, .995},
      {0.20, 4, .565}, {0.15, 4, .597}, {0.10, 4, .642}, {0.05, 4, .708}, {0.01, 4, .828},
      {0.20, 20, .237}, {0.01, 24, .356}, {0.05, 25, .27}, {0.10, 29, .24},
      {0.20, 30, .19}, {0.15, 30, .20}, {0.10, 30, .22}, {0.05, 30, .25}, {0.01, 30, .29},
      {0.05, 34, .25},
      {0.20, 35, .18}, {0.15, 35, .19}, {0.10, 35, .21}, {0.05, 35, .23}, {0.01, 35, .27},
      {0.20, 1, 0.0}, {0.01, 1, 0.0},
      {0.20, 36, 1.07 / 6}, {0.15, 36, 1.14 / 6}, {0.10, 36, 1.22 / 6}, {0.05, 36, 1.36 / 6},
      {0.01, 36, 1.63 / 6},
      {0.05, 100, 0.136},
  };
  // clang-format on
  for (const CriticalCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "risk " << c.risk << " n " << c.n);
    EXPECT_NEAR(c.value, CriticalValue(c.risk, c.n), 1e-15);
  }
}

TEST(CriticalValue, BandEdgesPickTheirColumn) {
  // Each row: a risk at or beside a band edge and the risk of the column it
  // must pick (row 2 tells the columns apart).
  const struct {
    double risk;
    double column_risk;
  } cases[] = {
      {0.225, 0.20},  {0.1751, 0.20}, {0.175, 0.15},  {0.1251, 0.15}, {0.125, 0.10},
      {0.0751, 0.10}, {0.075, 0.05},  {0.0251, 0.05}, {0.025, 0.01},  {0.0, 0.01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.risk);
    EXPECT_EQ(CriticalValue(c.column_risk, 2), CriticalValue(c.risk, 2));
  }
}

TEST(CriticalValue, EveryRowGrowsTowardsTheSmallestRisk) {
  for (std::size_t row = 1; row < CriticalValueTable.size(); ++row) {
    for (std::size_t column = 1; column < 5; ++column) {
      EXPECT_LT(CriticalValueTable[row][column - 1], CriticalValueTable[row][column])
          << "row " << row + 1;
    }
  }
}

TEST(MaxLineDeviation, LargestAbsoluteVerticalDistance) {
  List200<double> x;
  List200<double> y;
  // Line y = 2x + 1; the points lie 0.5 above, 1.25 below and exactly on it.
  x[1] = 0.0;
  y[1] = 1.5;
  x[2] = 1.0;
  y[2] = 1.75;
  x[3] = 2.0;
  y[3] = 5.0;
  x[4] = 3.0;  // beyond n
  y[4] = 100.0;
  EXPECT_DOUBLE_EQ(1.25, MaxLineDeviation(3, x, y, 2.0, 1.0));
  EXPECT_DOUBLE_EQ(0.5, MaxLineDeviation(1, x, y, 2.0, 1.0));
  EXPECT_EQ(0.0, MaxLineDeviation(0, x, y, 2.0, 1.0));
}

// Each row: N, the failure times, the expected distance (Python reference of
// the same evaluation), the verdict and the risk.
struct FitCase {
  TestLot lot;
  double deviation;
  CheckVerdict verdict;
  double risk;
};

TEST(TestWeibullFit, VerdictsAndRisks) {
  const FitCase cases[] = {
      {WeibullLot(10, {100, 200, 300, 400}), 0.018956892367238076, CheckVerdict::kAccepted, 0.20},
      // Passes .828 and .708, fails .642: the 0.05 level.
      {WeibullLot(10, {5, 5, 5, 6}), 0.6502897266004197, CheckVerdict::kAccepted, 0.05},
      {WeibullLot(10, {10, 11, 12, 13, 500}), 0.8252740750133714, CheckVerdict::kRefused, 0.0},
      // Two failures: the line passes through both, row 2 accepts at 0.20.
      {WeibullLot(5, {7, 30}), 0.0, CheckVerdict::kAccepted, 0.20},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.lot.FailureTimes[c.lot.FailureCount]);
    WeibullFit fit;
    FitWeibull(c.lot, fit);
    EXPECT_NEAR(
        c.deviation,
        MaxLineDeviation(c.lot.FailureCount, fit.PlotX, fit.PlotY, fit.Slope, fit.Intercept),
        1e-12);
    const FitTestResult result = TestWeibullFit(fit, c.lot.FailureCount);
    EXPECT_EQ(c.verdict, result.verdict);
    EXPECT_EQ(c.risk, result.risk);
  }
}

// A fit whose single off-line point lies `distance` above the line y = x.
WeibullFit FitWithDeviation(int n, double distance) {
  WeibullFit fit;
  fit.Slope = 1.0;
  fit.Intercept = 0.0;
  for (int i = 1; i <= n; ++i) {
    fit.PlotX[i] = i;
    fit.PlotY[i] = i;
  }
  fit.PlotY[n] += distance;
  return fit;
}

TEST(TestWeibullFit, DistanceEqualToTheCriticalValuePasses) {
  // The off-line point sits at the row 3 entry itself, so the distance
  // equals the critical value to the bit.
  const double risks[] = {0.20, 0.15, 0.10, 0.05, 0.01};
  for (std::size_t column = 0; column < 5; ++column) {
    WeibullFit fit;
    fit.Slope = 0.0;
    fit.Intercept = 0.0;
    fit.PlotX[1] = 0.0;
    fit.PlotY[1] = CriticalValueTable[2][column];
    fit.PlotX[2] = 1.0;
    fit.PlotY[2] = 0.0;
    fit.PlotX[3] = 2.0;
    fit.PlotY[3] = 0.0;
    const FitTestResult result = TestWeibullFit(fit, 3);
    EXPECT_EQ(CheckVerdict::kAccepted, result.verdict);
    EXPECT_EQ(risks[column], result.risk);
  }
}

TEST(TestWeibullFit, JustAboveTheSmallestRiskValueIsRejected) {
  const WeibullFit fit = FitWithDeviation(40, 1.63 / std::sqrt(40.0) + 1e-9);
  EXPECT_EQ(CheckVerdict::kRefused, TestWeibullFit(fit, 40).verdict);
  const WeibullFit near_fit = FitWithDeviation(40, 1.63 / std::sqrt(40.0) - 1e-9);
  const FitTestResult result = TestWeibullFit(near_fit, 40);
  EXPECT_EQ(CheckVerdict::kAccepted, result.verdict);
  EXPECT_EQ(0.01, result.risk);
}

}  // namespace
}  // namespace fiab
