/*
 * Checks the chart models that the companion builds from an analysis report, before anything is
 * rendered to a file. Each report is filled in by hand with plotting points and fitted parameters,
 * so no fit is run and the expected values follow from short arithmetic. The tests cover the
 * density and hazard estimates, the ends of the fitted curves, the confidence band and the reasons
 * given for a refusal.
 */
#include "companion/plot_charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace fiab::companion {
namespace {

// The slope starts from F = 0 at time 0, so the first estimate is 0.2 / 10. At 20 the tie leaves F
// = 0.5, giving (0.5 - 0.2) / (20 - 10) = 0.03, and at 40 it is (0.7 - 0.5) / 20 = 0.01.
TEST(DensityEstimates, SlopeOfFBetweenDistinctFailureTimesAndItOverR) {
  // Tied points at 20: only the last, with F by then, counts.
  const analysis::PlotPointList points{{10, 0.2}, {20, 0.4}, {20, 0.5}, {40, 0.7}};
  const std::vector<io::ChartPoint> f = DensityEstimates(points, ChartKind::kDensity);
  const std::vector<io::ChartPoint> z = DensityEstimates(points, ChartKind::kHazard);
  ASSERT_EQ(f.size(), 3u);
  ASSERT_EQ(z.size(), 3u);
  const double expected_f[] = {0.2 / 10, 0.3 / 10, 0.2 / 20};
  // Each slope is divided by R as it stood before the step: 1, then 1 - 0.2 = 0.8, then 1 - 0.5 =
  // 0.5. The last hazard is therefore 0.01 / 0.5 = 0.02.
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
  // The distribution is left at its default, which the label "Weibull rry" below shows to be
  // Weibull.
  weibull.fitted = analysis::WeibullParameters{2, 100};
  FitReport exponential;
  exponential.distribution = analysis::Distribution::kExponential;
  exponential.fitted = analysis::ExponentialParameters{90};
  report.fits = {weibull, exponential};
  analysis::AnalysisRequest request;
  const io::Chart chart =
      PlotChart(ChartKind::kWeibullPaper, report, std::nullopt, request, {"note"}).value();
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
    // From F = 1 - exp(-(t/100)^2) follows ln(-ln(1 - F)) = 2 ln(t/100). log1p keeps the digits of
    // 1 - F when F is tiny, as it is at the low end of the axis.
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
  // The bounds are the same at every time, so the front of the band is enough to check. As R = 1 -
  // F, the upper bound of F gives the lower bound of R: 1 - 0.7 = 0.3 and 1 - 0.2 = 0.8.
  const ConfidenceBand band{[](double) { return analysis::Bounds{0.2, 0.7}; }, "limite"};
  const io::Chart chart = PlotChart(ChartKind::kReliability, report, band, {}, {}).value();
  ASSERT_FALSE(chart.band_lower.empty());
  EXPECT_DOUBLE_EQ(chart.band_lower.front().y, 0.3);
  EXPECT_DOUBLE_EQ(chart.band_upper.front().y, 0.8);
  EXPECT_EQ(chart.band_label, "limite");
  EXPECT_DOUBLE_EQ(chart.points[1].y, 0.55);
  // The density and hazard charts carry no band.
  EXPECT_TRUE(PlotChart(ChartKind::kHazard, report, band, {}, {})->band_lower.empty());
}

// A fit that overflowed (theta = inf) once gave an axis of NaN ticks and a
// legend "theta = inf"; times beyond what an axis holds once gave an
// infinite axis end cast to int. Both are refused, saying why.
TEST(PlotChart, RefusesWhatNoAxisOrLegendCanShow) {
  FitReport exponential;
  exponential.distribution = analysis::Distribution::kExponential;
  exponential.fitted = analysis::ExponentialParameters{std::numeric_limits<double>::infinity()};
  FitReport weibull;
  weibull.fitted = analysis::WeibullParameters{2, 100};
  struct Case {
    const char* what;
    analysis::PlotPointList points;
    std::vector<FitReport> fits;
    const char* reason;
    bool against_time_refused;  // a time near 0 is only refused on log paper
  };
  // The literal 5e-324 is stored as the smallest subnormal double, about 4.94e-324, which is why
  // the reason quotes that number.
  const Case cases[] = {
      {"infinite theta", {{30, 0.1}, {80, 0.45}}, {weibull, exponential}, "parametri finiti", true},
      {"times up to 1.7e308", {{1, 0.2}, {1.7e308, 0.5}}, {weibull}, "1.7e+308", true},
      {"a subnormal time", {{5e-324, 0.2}, {2, 0.5}}, {weibull}, "4.94e-324", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnalysisReport report;
    report.points = c.points;
    report.fits = c.fits;
    for (const ChartKind kind :
         {ChartKind::kWeibullPaper, ChartKind::kFailedFraction, ChartKind::kReliability,
          ChartKind::kDensity, ChartKind::kHazard}) {
      const Result<io::Chart> chart = PlotChart(kind, report, std::nullopt, {}, {});
      // Against time the axis is linear and starts at 0, so a time next to 0 costs nothing and the
      // chart is drawn. The logarithm on Weibull paper would need hundreds of decades for the same
      // data.
      if (kind != ChartKind::kWeibullPaper && !c.against_time_refused) {
        ASSERT_TRUE(chart.has_value()) << chart.reason();
        EXPECT_EQ(chart->x.low, 0);
        EXPECT_LT(chart->x.high, 1000);
        continue;
      }
      ASSERT_FALSE(chart.has_value());
      EXPECT_TRUE(chart.reason().starts_with("Graficul nu poate fi desenat: ")) << chart.reason();
      EXPECT_NE(chart.reason().find(c.reason), std::string::npos) << chart.reason();
    }
  }
}

}  // namespace
}  // namespace fiab::companion
