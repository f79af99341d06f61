#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli_run.h"
#include "companion/estimate_charts.h"
#include "companion/plot_charts.h"

namespace fiab::companion {
namespace {

// Left-censored inspections: two failed by 300, three by 600, four between
// 300 and 900, three between 900 and 1200, six still working at 600.
constexpr const char* kLeftCensored =
    "start,end,count\n0,300,2\n0,600,3\n300,900,4\n600,,6\n900,1200,3\n";

TEST(IntervalDataPoints, AreTurnbullsEstimateAndSaySo) {
  testing::CliFolder folder;
  folder.Write("left.csv", kLeftCensored);
  // Whatever ranks are asked: ranks of the intervals' ends misstate F.
  for (const char* asked : {"benard", "turnbull"}) {
    const testing::CliRun run = folder.Run({"analyze", "left.csv", "--json", "--ranks", asked});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["ranks"], "turnbull");
    // Turnbull's masses on (0,300], (300,600], (600,900], (900,1200]:
    // 2/9, 1/9, 1/3, 1/3; F = 1 at the last is no point.
    const std::vector<std::pair<double, double>> expected{
        {300, 2.0 / 9}, {600, 1.0 / 3}, {900, 2.0 / 3}};
    ASSERT_EQ(json["points"].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(json["points"][i]["t"], expected[i].first);
      EXPECT_NEAR(json["points"][i]["F"].get<double>(), expected[i].second, 1e-8);
    }
  }
  const testing::CliRun table = folder.Run({"analyze", "left.csv"});
  EXPECT_NE(table.out.find("Turnbull"), std::string::npos) << table.out;
}

TEST(WeibullPaperEdges, PointsBeyondTheFAxisAreDrawnAtItsEdgeAndCounted) {
  AnalysisReport report;
  report.points = {{1, 2e-6}, {2, 5e-5}, {30, 0.1}, {80, 0.45}, {150, 0.9}, {400, 0.999999}};
  FitReport weibull;
  weibull.fitted = analysis::WeibullParameters{2, 100};
  report.fits = {weibull};
  const io::Chart chart = PlotChart(ChartKind::kWeibullPaper, report, std::nullopt, {}, {}).value();
  EXPECT_EQ(chart.points.size() + chart.edge_points.size(), report.points.size());
  ASSERT_EQ(chart.edge_points.size(), 3u);
  EXPECT_EQ(chart.edge_points[0].x, 1);
  EXPECT_EQ(chart.edge_points[0].y, chart.y.low);
  EXPECT_EQ(chart.edge_points[1].y, chart.y.low);
  EXPECT_EQ(chart.edge_points[2].x, 400);
  EXPECT_EQ(chart.edge_points[2].y, chart.y.high);
  EXPECT_EQ(chart.edge_points_label, "3 puncte dincolo de axa F, desenate la margine");
  for (const io::ChartPoint& point : chart.points) {
    EXPECT_GE(point.y, chart.y.low);
    EXPECT_LE(point.y, chart.y.high);
  }
}

}  // namespace
}  // namespace fiab::companion

namespace fiab::companion {
namespace {

// Ten failures a steady 100 apart but for one pair 1 apart, and the
// Weibull fit of them.
struct ShortGap {
  analysis::Sample sample;
  AnalysisReport report;
};
ShortGap OneShortGap() {
  ShortGap data;
  for (const double t : {100, 200, 300, 400, 500, 501, 600, 700, 800, 900}) {
    data.sample.timed.push_back({t, analysis::Observation::kFailure, 1});
  }
  FitReport weibull;
  weibull.fitted = analysis::WeibullParameters{2, 600};
  data.report.fits = {weibull};
  return data;
}

TEST(SmoothedHazardChart, OneShortGapMakesNoSpike) {
  const ShortGap data = OneShortGap();
  const io::Chart chart =
      EstimateChart(ChartKind::kHazard, data.report, data.sample, 0.9, std::nullopt, {}).value();
  EXPECT_TRUE(chart.points.empty()) << "no raw dF/dt points";
  ASSERT_FALSE(chart.estimate_line.empty());
  // The smoothed hazard of these failures stays within a few times its
  // mean, 10 failures over 900 of falling risk sets; raw dF/dt / R at 501 is
  // 1/5 per unit of time, some 60 times that.
  double top = 0;
  for (const io::ChartPoint& point : chart.estimate_line) top = std::max(top, point.y);
  EXPECT_LT(top, 0.02);
  EXPECT_GT(top, 0.002);
  EXPECT_NE(chart.points_label.find("latimea de banda"), std::string::npos);
  // A bandwidth asked for is the one used and shown.
  const io::Chart asked =
      EstimateChart(ChartKind::kHazard, data.report, data.sample, 0.9, 150.0, {}).value();
  EXPECT_NE(asked.points_label.find("latimea de banda 150"), std::string::npos)
      << asked.points_label;
}

TEST(SurvivalChart, StepsDownAtEachFailureTimeInsideItsBand) {
  const ShortGap data = OneShortGap();
  const io::Chart chart =
      EstimateChart(ChartKind::kSurvival, data.report, data.sample, 0.9, std::nullopt, {}).value();
  // From (0, 1): a flat piece and a drop per failure time, then flat to the end.
  ASSERT_EQ(chart.estimate_line.size(), 2 + 2 * 10u);
  EXPECT_EQ(chart.estimate_line.front().y, 1);
  EXPECT_EQ(chart.estimate_line[2].x, 100);
  EXPECT_DOUBLE_EQ(chart.estimate_line[2].y, 0.9);
  EXPECT_EQ(chart.estimate_line.back().x, chart.x.high);
  ASSERT_EQ(chart.estimate_lower.size(), chart.estimate_line.size());
  for (std::size_t i = 0; i < chart.estimate_line.size(); ++i) {
    EXPECT_LE(chart.estimate_lower[i].y, chart.estimate_line[i].y);
    EXPECT_GE(chart.estimate_upper[i].y, chart.estimate_line[i].y);
  }
  EXPECT_EQ(chart.points_label, "Kaplan-Meier");
  EXPECT_EQ(chart.y.title, "R(t)");
  EXPECT_EQ(chart.y.low, 0);
  EXPECT_EQ(chart.y.high, 1);
}

TEST(CumulativeHazardChart, ShowsNelsonAalenAndEachFitsMinusLnR) {
  const ShortGap data = OneShortGap();
  const io::Chart chart =
      EstimateChart(ChartKind::kCumulativeHazard, data.report, data.sample, 0.9, std::nullopt, {})
          .value();
  // H after the first failure: 1/10.
  EXPECT_DOUBLE_EQ(chart.estimate_line[2].y, 0.1);
  ASSERT_EQ(chart.fitted.size(), 1u);
  for (const io::ChartPoint& point : chart.fitted[0].points) {
    EXPECT_NEAR(point.y, std::pow(point.x / 600, 2), 1e-12);
  }
  EXPECT_EQ(chart.estimate_band_label, "limite pe log H (varianta Aalen)");
}

}  // namespace
}  // namespace fiab::companion
