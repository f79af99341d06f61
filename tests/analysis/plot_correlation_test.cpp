#include "analysis/plot_correlation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/lifetime_distribution.h"

namespace fiab::analysis {
namespace {

// Points placed exactly on a family's own curve lie on a straight line on
// its paper (rho = 1), and on a bent line on the other papers (rho < 1),
// except that an exponential is the Weibull of shape 1.
PlotPointList PointsOn(const LifetimeDistribution& distribution) {
  PlotPointList points;
  for (const double f : {0.05, 0.15, 0.3, 0.5, 0.7, 0.85, 0.95}) {
    points.push_back({Quantile(distribution, f), f});
  }
  return points;
}

TEST(PlotCorrelation, IsOneOnTheFamilysOwnPaper) {
  struct Row {
    LifetimeDistribution distribution;
    Distribution family;
  };
  const Row rows[] = {{WeibullParameters{0.7, 120.0}, Distribution::kWeibull},
                      {ExponentialParameters{50.0}, Distribution::kExponential},
                      {LognormalParameters{3.0, 1.4}, Distribution::kLognormal}};
  for (const Row& own : rows) {
    const PlotPointList points = PointsOn(own.distribution);
    for (const Row& paper : rows) {
      const std::optional<double> rho = PlotCorrelation(points, paper.family);
      ASSERT_TRUE(rho);
      const bool straight = &own == &paper || (own.family == Distribution::kExponential &&
                                               paper.family == Distribution::kWeibull);
      if (straight) {
        EXPECT_NEAR(*rho, 1.0, 1e-14);
      } else {
        EXPECT_LT(*rho, 0.999);
      }
    }
  }
}

TEST(PlotCorrelation, NothingWithoutTwoTimes) {
  const PlotPointList points = {{10.0, 0.2}, {10.0, 0.4}};
  for (const Distribution family :
       {Distribution::kWeibull, Distribution::kExponential, Distribution::kLognormal}) {
    EXPECT_FALSE(PlotCorrelation(points, family));
  }
}

}  // namespace
}  // namespace fiab::analysis
