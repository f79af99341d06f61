#include "analysis/mean_cumulative_function.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "repairable_systems_samples.h"

namespace fiab::analysis {
namespace {

// Nelson's variance straight from its definition: for each system, the sum
// over the failure times up to t at which it is observed of (d_i - d / n) /
// n, squared and summed over the systems.
std::vector<double> VarianceByDefinition(const std::vector<RepairableSystem>& systems) {
  std::map<double, std::vector<int>> failures_at;  // per time, each system's count
  for (std::size_t i = 0; i < systems.size(); ++i) {
    for (const double t : systems[i].failure_times) {
      auto& counts = failures_at[t];
      counts.resize(systems.size());
      ++counts[i];
    }
  }
  std::vector<double> deviation(systems.size(), 0.0);
  std::vector<double> variances;
  for (const auto& [t, counts] : failures_at) {
    double n = 0;
    double d = 0;
    for (std::size_t i = 0; i < systems.size(); ++i) {
      if (systems[i].end >= t) {
        ++n;
        d += counts[i];
      }
    }
    for (std::size_t i = 0; i < systems.size(); ++i) {
      if (systems[i].end >= t) deviation[i] += (counts[i] - d / n) / n;
    }
    double variance = 0;
    for (const double a : deviation) variance += a * a;
    variances.push_back(variance);
  }
  return variances;
}

TEST(MeanCumulativeFunction, ThreeSystemsByHand) {
  const std::vector<McfPoint> points = MeanCumulativeFunction(testing::ThreeSystems(), 0.9);
  // Each row: t, systems observed, failures, MCF and Nelson's variance as
  // worked out by hand (B leaves the risk set after 6).
  struct Row {
    double t;
    int at_risk;
    double failures, mcf, variance;
  };
  const Row rows[] = {
      {1, 3, 1, 1.0 / 3, 6.0 / 81},
      {2, 3, 1, 2.0 / 3, 6.0 / 81},
      {5, 3, 2, 4.0 / 3, 6.0 / 81},
      {8, 2, 1, 11.0 / 6, 42.0 / 1296},
  };
  ASSERT_EQ(points.size(), std::size(rows));
  for (std::size_t k = 0; k < points.size(); ++k) {
    SCOPED_TRACE(rows[k].t);
    EXPECT_EQ(points[k].t, rows[k].t);
    EXPECT_EQ(points[k].at_risk, rows[k].at_risk);
    EXPECT_EQ(points[k].failures, rows[k].failures);
    EXPECT_NEAR(points[k].mcf, rows[k].mcf, 1e-15);
    EXPECT_NEAR(points[k].variance, rows[k].variance, 1e-15);
  }
  // Bounds on the log scale: M exp(-/+ z sqrt(V) / M).
  const double z = boost::math::quantile(boost::math::normal_distribution<double>(), 0.95);
  const double spread = std::exp(z * std::sqrt(42.0 / 1296) / (11.0 / 6));
  EXPECT_NEAR(points[3].bounds.lower, 11.0 / 6 / spread, 1e-14);
  EXPECT_NEAR(points[3].bounds.upper, 11.0 / 6 * spread, 1e-14);
}

TEST(MeanCumulativeFunction, VarianceEqualsItsDefinitionOnSystemsOfEverySpan) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> span(5, 100);
  std::vector<RepairableSystem> systems;
  for (int i = 0; i < 40; ++i) {
    RepairableSystem system = testing::SimulatedSystem(random, 0.05, 1.3, span(random));
    // Whole times, so that failures of different systems tie.
    for (double& t : system.failure_times) t = std::ceil(t);
    system.end = std::ceil(system.end);
    systems.push_back(system);
  }
  const std::vector<McfPoint> points = MeanCumulativeFunction(systems, 0.9);
  const std::vector<double> expected = VarianceByDefinition(systems);
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    EXPECT_NEAR(points[k].variance, expected[k], 1e-12 * std::max(1.0, expected[k])) << k;
  }
}

TEST(MeanCumulativeFunction, MeanOfManySystemsFollowsTheirMeanFunction) {
  // 2000 systems of a power-law process, each observed to 50: the MCF at
  // the last failure estimates lambda t^beta, within its own bounds.
  std::mt19937_64 random(11);
  std::vector<RepairableSystem> systems;
  for (int i = 0; i < 2000; ++i) systems.push_back(testing::SimulatedSystem(random, 0.02, 1.5, 50));
  const std::vector<McfPoint> points = MeanCumulativeFunction(systems, 0.999);
  const McfPoint& last = points.back();
  const double expected = 0.02 * std::pow(last.t, 1.5);
  EXPECT_LT(last.bounds.lower, expected);
  EXPECT_GT(last.bounds.upper, expected);
  EXPECT_NEAR(last.mcf / expected, 1.0, 0.05);
}

}  // namespace
}  // namespace fiab::analysis
