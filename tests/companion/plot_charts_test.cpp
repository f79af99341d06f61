#include "companion/plot_charts.h"

#include <gtest/gtest.h>

namespace fiab::companion {
namespace {

TEST(DensityEstimates, SlopeOfFBetweenDistinctFailureTimesAndItOverR) {
  // Tied points at 20: only the last, with F by then, counts.
  const std::vector<analysis::PlotPoint> points{{10, 0.2}, {20, 0.4}, {20, 0.5}, {40, 0.7}};
  const std::vector<io::ChartPoint> f = DensityEstimates(points, ChartKind::kDensity);
  const std::vector<io::ChartPoint> z = DensityEstimates(points, ChartKind::kHazard);
  ASSERT_EQ(f.size(), 3u);
  ASSERT_EQ(z.size(), 3u);
  const double expected_f[] = {0.2 / 10, 0.3 / 10, 0.2 / 20};
  const double expected_z[] = {0.02 / 1, 0.03 / 0.8, 0.01 / 0.5};
  const double times[] = {10, 20, 40};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(f[i].x, times[i]);
    EXPECT_NEAR(f[i].y, expected_f[i], 1e-15);
    EXPECT_NEAR(z[i].y, expected_z[i], 1e-15);
  }
}

TEST(PlotChartOnWeibullPaper, TheFittedLineCrossesTheWholePlotAndTheBandHoldsIt) {
  PlottedFit fit;
  fit.weibull = {2, 100};
  fit.points = {{30, 0.1}, {80, 0.45}, {150, 0.9}};
  analysis::AnalysisRequest request;
  request.method = analysis::FitMethod::kRry;
  const io::Chart chart = PlotChart(ChartKind::kWeibullPaper, fit, request, {"note"});
  ASSERT_FALSE(chart.fitted.empty());
  EXPECT_DOUBLE_EQ(chart.fitted.front().x, chart.x.low);
  EXPECT_DOUBLE_EQ(chart.fitted.back().x, chart.x.high);
  EXPECT_TRUE(chart.band_lower.empty());  // no Fisher band without mle
  EXPECT_EQ(chart.points.size(), 3u);
  EXPECT_EQ(chart.fitted_label, "Weibull rry");
  EXPECT_EQ(chart.points_label, "puncte: ranguri benard");
  EXPECT_EQ(chart.notes, std::vector<std::string>{"note"});
}

}  // namespace
}  // namespace fiab::companion
