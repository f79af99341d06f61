/*
 * Checks the two charts of a life test run at several stresses: life against stress with its band,
 * and each stress's distribution line on probability paper. ThreeStresses builds samples from a
 * known model, FitAlt fits them, and the chart builders turn the fit into plain chart data that
 * the tests compare with the analysis functions. The last test goes through the command line
 * instead and looks at exit codes, messages and the files left in the folder.
 */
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
    // The log of eta is linear in 1/S, which is the Arrhenius form. Eta falls from about 1265 at
    // 350 to e^5 = 148 at 400 and 28 at 450.
    const double eta = std::exp(-10 + 6000 / stress);
    for (const double F : {0.1, 0.3, 0.5, 0.7}) {
      group.sample.timed.push_back(
          {eta * std::pow(-std::log(1 - F), 0.5), Observation::kFailure, 1});
    }
    // Later than the last failure, which falls at about 1.10 eta for F = 0.7, so both survivors
    // outlast the failures.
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
  // Below the tested stresses, so the curve has to extend past the data to reach it.
  const std::vector<double> use{300};
  const Result<io::Chart> chart = LifeStressChart(*fit, use, 0.9);
  ASSERT_TRUE(chart) << chart.reason();
  ASSERT_EQ(chart->fitted.size(), 1u);
  const auto& curve = chart->fitted.front().points;
  ASSERT_FALSE(curve.empty());
  // x is 1/S, from the use stress to the highest tested one.
  EXPECT_DOUBLE_EQ(curve.front().x, 1 / 300.0);
  // The curve starts at the larger x, since 1/300 > 1/450, and x decreases along the list.
  EXPECT_DOUBLE_EQ(curve.back().x, 1 / 450.0);
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const double stress = 1 / curve[i].x;
    // The tolerance is relative because life spans orders of magnitude: eta is about 22026 at 300
    // against 28 at 450.
    EXPECT_NEAR(curve[i].y, analysis::LifeAtStress(*fit, stress, 0.9).value, 1e-9 * curve[i].y);
    // The band lists run parallel to the curve, with the same index meaning the same stress.
    EXPECT_LT(chart->band_lower[i].y, curve[i].y);
    EXPECT_GT(chart->band_upper[i].y, curve[i].y);
    EXPECT_GE(curve[i].x, chart->x.low);
    EXPECT_LE(curve[i].x, chart->x.high);
  }
  // One point a stress, at its own eta.
  ASSERT_EQ(chart->points.size(), 3u);
  EXPECT_DOUBLE_EQ(chart->points[0].x, 1 / 350.0);
  // The own fit keeps its location as a logarithm, so exp(mu) is eta.
  EXPECT_NEAR(chart->points[0].y, std::exp(fit->stresses[0].own->mu), 1e-9);
  // The ticks are labelled in S where they stand at 1/S.
  for (const io::AxisTick& tick : chart->x.ticks) {
    // Grid lines may have no label, and std::stod throws on an empty text.
    if (tick.label.empty()) continue;
    EXPECT_NEAR(1 / tick.value, std::stod(tick.label), 1e-6 * std::stod(tick.label));
  }
}

// The stress axis of 1/S from 300 to 1500 K: its ticks of S crowd toward
// 1500, where only the roundest keep their labels, every grid line stays.
TEST(LifeStressChart, LabelsOfTheStressAxisDoNotRunIntoEachOther) {
  const std::vector<StressGroup> groups = ThreeStresses();
  const auto fit =
      analysis::FitAlt(groups, analysis::StressModel::kArrhenius, analysis::AltLife::kWeibull);
  ASSERT_TRUE(fit) << fit.reason();
  // Use stresses on both sides of the tested 350 to 450 stretch the axis at both ends.
  const std::vector<double> use{300, 1500};
  const io::ChartAxis axis = LifeStressChart(*fit, use, 0.9).value().x;
  std::vector<std::string> labels;
  for (const io::AxisTick& tick : axis.ticks) {
    if (!tick.label.empty()) labels.push_back(tick.label);
  }
  // Ticks go by rising 1/S, so the highest stress comes first. The step from 1500 to 1400 is about
  // 17 times narrower than the one from 400 to 300, which is why labels drop out at that end.
  EXPECT_EQ(labels, (std::vector<std::string>{"1500", "1000", "600", "500", "400", "300"}));
  // A grid line every 100 K, at 1/S.
  EXPECT_EQ(axis.ticks.size(), 13u);
  EXPECT_DOUBLE_EQ(axis.ticks.front().value, 1 / 1500.0);
  EXPECT_DOUBLE_EQ(axis.ticks.back().value, 1 / 300.0);
}

// Each stress's line in the model and its own points on the life's paper.
struct PaperCase {
  analysis::AltLife life;
  io::AxisScale fraction_scale;
  io::AxisScale time_scale;
};

TEST(StressPaperChart, GivesEachStressItsLineAndPointsOnTheLifesPaper) {
  std::vector<StressGroup> groups = ThreeStresses();
  // A stress with suspensions only still gets its line.
  groups.push_back({300, {}});
  // With no failure there is nothing to mark, but the model still gives a life at 300.
  groups.back().sample.timed.push_back({500, Observation::kSuspension, 3});
  const PaperCase cases[] = {
      {analysis::AltLife::kWeibull, io::AxisScale::kWeibull, io::AxisScale::kLog},
      {analysis::AltLife::kLognormal, io::AxisScale::kNormal, io::AxisScale::kLog},
      {analysis::AltLife::kExponential, io::AxisScale::kExponential, io::AxisScale::kLinear},
  };
  for (const PaperCase& c : cases) {
    const auto fit = analysis::FitAlt(groups, analysis::StressModel::kArrhenius, c.life);
    ASSERT_TRUE(fit) << fit.reason();
    const Result<io::Chart> chart = StressPaperChart(*fit, groups);
    ASSERT_TRUE(chart) << chart.reason();
    EXPECT_EQ(chart->y.scale, c.fraction_scale);
    EXPECT_EQ(chart->x.scale, c.time_scale);
    ASSERT_EQ(chart->fitted.size(), 4u);
    // Lines keep the order of the groups, so index 1 is the stress 400 and index 3 the group added
    // last.
    EXPECT_EQ(chart->fitted[1].label, "S = 400");
    EXPECT_EQ(chart->fitted[3].label, "S = 300 (fara defectari)");
    // The marks belong to each stress's own curve, so the chart's common list stays empty.
    EXPECT_TRUE(chart->points.empty());
    // Four failures give four marks; the suspended entry gets none.
    EXPECT_EQ(chart->fitted[1].marks.size(), 4u);
    EXPECT_TRUE(chart->fitted[3].marks.empty());
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const io::ChartCurve& line = chart->fitted[i];
      ASSERT_FALSE(line.points.empty()) << i;
      // The model's F at its stress, from one edge of the plot to another.
      const double life = analysis::LifeAtStress(*fit, groups[i].stress, 0.9).value;
      for (const io::ChartPoint& point : line.points) {
        // Recomputes the standardized log time from the life at this stress and the common sigma.
        // At time 0, possible on the linear axis, the logarithm is minus infinity and F must be 0.
        const double z = (std::log(point.x) - std::log(life)) / fit->sigma;
        EXPECT_NEAR(point.y, analysis::CdfInZ(analysis::FamilyOf(c.life), z), 1e-9);
        // Leaves room for rounding where a line is cut at the edge of the plot.
        EXPECT_GE(point.x, chart->x.low * (1 - 1e-9));
        EXPECT_LE(point.x, chart->x.high * (1 + 1e-9));
      }
      const auto on_edge = [&chart](const io::ChartPoint& point) {
        // The tolerance scales with the edge, so an edge at 0 is matched by an exact 0 alone.
        const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * b; };
        return near(point.y, chart->y.low) || near(point.y, chart->y.high) ||
               near(point.x, chart->x.low) || near(point.x, chart->x.high) ||
               (chart->x.low == 0 && point.x == 0);
      };
      // Both ends must touch an edge, otherwise the line would stop short inside the plot.
      EXPECT_TRUE(on_edge(line.points.front())) << i;
      EXPECT_TRUE(on_edge(line.points.back())) << i;
      for (const io::ChartPoint& mark : line.marks) {
        EXPECT_GE(mark.x, chart->x.low);
        EXPECT_LE(mark.x, chart->x.high);
      }
    }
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
  // The Romanian text says that this kind needs --model, a test at several stress levels. It is
  // compared whole, line end included.
  EXPECT_EQ(refused.err,
            "fiabilitate-cli: --kind life-stress cere --model (un test la mai multe trepte de "
            "stres)\n");
  // The refused run must leave no file: no.svg is absent from the list.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"ls.svg", "oven.csv", "paper.svg"}));
}

}  // namespace
}  // namespace fiab::companion
