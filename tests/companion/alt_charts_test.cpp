#include "companion/alt_charts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/alt_bounds.h"
#include "companion/cli_run.h"

namespace fiab::companion {
namespace {

using analysis::Observation;
using analysis::StressGroup;

// Four failures and two survivors at each of three stresses.
std::vector<StressGroup> ThreeStresses() {
  std::vector<StressGroup> groups;
  for (const double stress : {350.0, 400.0, 450.0}) {
    StressGroup group{stress, {}};
    const double eta = std::exp(-10 + 6000 / stress);
    for (const double F : {0.1, 0.3, 0.5, 0.7}) {
      group.sample.timed.push_back(
          {eta * std::pow(-std::log(1 - F), 0.5), Observation::kFailure, 1});
    }
    group.sample.timed.push_back({1.5 * eta, Observation::kSuspension, 2});
    groups.push_back(std::move(group));
  }
  return groups;
}

TEST(LifeStressChart, DrawsTheModelOnTheArrheniusAxisWithItsBandAndTheOwnFits) {
  const std::vector<StressGroup> groups = ThreeStresses();
  const auto fit =
      analysis::FitAlt(groups, analysis::StressModel::kArrhenius, analysis::AltLife::kWeibull);
  ASSERT_TRUE(fit) << fit.reason();
  const std::vector<double> use{300};
  const Result<io::Chart> chart = LifeStressChart(*fit, use, 0.9);
  ASSERT_TRUE(chart) << chart.reason();
  ASSERT_EQ(chart->fitted.size(), 1u);
  const auto& curve = chart->fitted.front().points;
  ASSERT_FALSE(curve.empty());
  // x is 1/S, from the use stress to the highest tested one.
  EXPECT_DOUBLE_EQ(curve.front().x, 1 / 300.0);
  EXPECT_DOUBLE_EQ(curve.back().x, 1 / 450.0);
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const double stress = 1 / curve[i].x;
    EXPECT_NEAR(curve[i].y, analysis::LifeAtStress(*fit, stress, 0.9).value, 1e-9 * curve[i].y);
    EXPECT_LT(chart->band_lower[i].y, curve[i].y);
    EXPECT_GT(chart->band_upper[i].y, curve[i].y);
    EXPECT_GE(curve[i].x, chart->x.low);
    EXPECT_LE(curve[i].x, chart->x.high);
  }
  // One point a stress, at its own eta.
  ASSERT_EQ(chart->points.size(), 3u);
  EXPECT_DOUBLE_EQ(chart->points[0].x, 1 / 350.0);
  EXPECT_NEAR(chart->points[0].y, std::exp(fit->stresses[0].own->mu), 1e-9);
  // The ticks are labelled in S where they stand at 1/S.
  for (const io::AxisTick& tick : chart->x.ticks) {
    EXPECT_NEAR(1 / tick.value, std::stod(tick.label), 1e-6 * std::stod(tick.label));
  }
}

TEST(StressPaperChart, GivesEachStressItsOwnLine) {
  const std::vector<StressGroup> groups = ThreeStresses();
  const auto fit =
      analysis::FitAlt(groups, analysis::StressModel::kArrhenius, analysis::AltLife::kWeibull);
  ASSERT_TRUE(fit) << fit.reason();
  const Result<io::Chart> chart = StressPaperChart(*fit, groups);
  ASSERT_TRUE(chart) << chart.reason();
  ASSERT_EQ(chart->fitted.size(), 3u);
  EXPECT_EQ(chart->fitted[1].label, "S = 400");
  EXPECT_EQ(chart->points.size(), 12u);
  // Each line is the model's F at its stress.
  const double eta = analysis::LifeAtStress(*fit, 400, 0.9).value;
  for (const io::ChartPoint& point : chart->fitted[1].points) {
    EXPECT_NEAR(point.y, 1 - std::exp(-std::pow(point.x / eta, 1 / fit->sigma)), 1e-12);
  }
}

constexpr const char* kCsv =
    "time,state,stress\n"
    "1450,F,350\n2100,F,350\n2600,S,350\n310,F,400\n420,F,400\n515,F,400\n"
    "60,F,450\n85,F,450\n120,F,450\n";

TEST(PlotLifeStress, WritesTheChartAndRefusesWithoutAModel) {
  testing::CliFolder folder;
  folder.Write("oven.csv", kCsv);
  const testing::CliRun drawn = folder.Run(
      {"plot", "oven.csv", "--model", "arrhenius", "--kind", "life-stress", "--out", "ls.svg"});
  EXPECT_EQ(drawn.exit_code, 0) << drawn.err;
  EXPECT_NE(folder.Read("ls.svg").find("<svg"), std::string::npos);
  const testing::CliRun paper =
      folder.Run({"plot", "oven.csv", "--model", "arrhenius", "--out", "paper.svg"});
  EXPECT_EQ(paper.exit_code, 0) << paper.err;
  const testing::CliRun refused =
      folder.Run({"plot", "oven.csv", "--kind", "life-stress", "--out", "no.svg"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.err,
            "fiabilitate-cli: --kind life-stress cere --model (un test la mai multe trepte de "
            "stres)\n");
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"ls.svg", "oven.csv", "paper.svg"}));
}

}  // namespace
}  // namespace fiab::companion
