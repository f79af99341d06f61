#include "companion/plot_charts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fiab::companion {
namespace {

TEST(DensityEstimates, SlopeOfFBetweenDistinctFailureTimesAndItOverR) {
  // Tied points at 20: only the last, with F by then, counts.
  const analysis::PlotPointList points{{10, 0.2}, {20, 0.4}, {20, 0.5}, {40, 0.7}};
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

TEST(PlotChartOnWeibullPaper, EachFittedCurveCrossesTheWholePlot) {
  AnalysisReport report;
  report.points = {{30, 0.1}, {80, 0.45}, {150, 0.9}};
  FitReport weibull;
  weibull.method = analysis::FitMethod::kRry;
  weibull.fitted = analysis::WeibullParameters{2, 100};
  FitReport exponential;
  exponential.distribution = analysis::Distribution::kExponential;
  exponential.fitted = analysis::ExponentialParameters{90};
  report.fits = {weibull, exponential};
  analysis::AnalysisRequest request;
  const io::Chart chart =
      PlotChart(ChartKind::kWeibullPaper, report, std::nullopt, request, {"note"});
  ASSERT_EQ(chart.fitted.size(), 2u);
  EXPECT_EQ(chart.fitted[0].label, "Weibull rry");
  EXPECT_EQ(chart.fitted[1].label, "exponentiala mle");
  for (const io::ChartCurve& curve : chart.fitted) {
    ASSERT_FALSE(curve.points.empty());
    EXPECT_DOUBLE_EQ(curve.points.front().x, chart.x.low);
    EXPECT_DOUBLE_EQ(curve.points.back().x, chart.x.high);
  }
  // On Weibull paper the Weibull fit is the line y = beta (ln t - ln eta).
  for (const io::ChartPoint& point : chart.fitted[0].points) {
    EXPECT_NEAR(std::log(-std::log1p(-point.y)), 2 * std::log(point.x / 100), 1e-9);
  }
  EXPECT_TRUE(chart.band_lower.empty());
  EXPECT_EQ(chart.points.size(), 3u);
  EXPECT_EQ(chart.points_label, "puncte: ranguri benard");
  EXPECT_EQ(chart.notes, std::vector<std::string>{"note"});
}

TEST(PlotChartAgainstTime, TheBandOfFIsTurnedOverForR) {
  AnalysisReport report;
  report.points = {{30, 0.1}, {80, 0.45}};
  FitReport weibull;
  weibull.fitted = analysis::WeibullParameters{2, 100};
  report.fits = {weibull};
  const ConfidenceBand band{[](double) { return analysis::Bounds{0.2, 0.7}; }, "limite"};
  const io::Chart chart = PlotChart(ChartKind::kReliability, report, band, {}, {});
  ASSERT_FALSE(chart.band_lower.empty());
  EXPECT_DOUBLE_EQ(chart.band_lower.front().y, 0.3);
  EXPECT_DOUBLE_EQ(chart.band_upper.front().y, 0.8);
  EXPECT_EQ(chart.band_label, "limite");
  EXPECT_DOUBLE_EQ(chart.points[1].y, 0.55);
  // The density and hazard charts carry no band.
  EXPECT_TRUE(PlotChart(ChartKind::kHazard, report, band, {}, {}).band_lower.empty());
}

}  // namespace
}  // namespace fiab::companion
