#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli_run.h"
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
