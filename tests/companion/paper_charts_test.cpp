/*
 * Checks the probability-paper, P-P and Q-Q charts as data, before anything is drawn. A report,
 * written by hand or obtained from Analyze, goes through PaperChart or PlotChart, and the tests
 * read back the resulting io::Chart: its axes, ticks, curves, points, band and notes. The main
 * tool is ExpectStraight, which maps a curve into a paper's own coordinates and demands a straight
 * line there. Most of the hand-made reports share the four points of ReportOf, so the expected
 * axis ends and counts depend on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "companion/analyze_fits.h"
#include "companion/analyze_names.h"
#include "companion/fit_check_charts.h"
#include "companion/plot_charts.h"
#include "companion/probability_papers.h"
#include "io/fraction_scale.h"

namespace fiab::companion {
namespace {

using io::AxisScale;

// Where a time lies along a paper's time axis.
double TimeCoordinate(const ProbabilityPaper& paper, double t) {
  // On a log axis t must be above 0, which the times used in these tests are.
  return paper.time_scale == AxisScale::kLog ? std::log(t) : t;
}

// Whether the points (t, F) are one straight line on the paper: each within
// 1e-9 of the line through the first and the last, in the paper's own
// coordinates.
void ExpectStraight(const ProbabilityPaper& paper, const std::vector<io::ChartPoint>& points) {
  // Two points are on one line whatever the scale, so a third is the least that proves something.
  // A fatal assertion leaves this function but not its caller, and it needs the void return type.
  ASSERT_GE(points.size(), 3u);
  const auto x = [&](const io::ChartPoint& p) { return TimeCoordinate(paper, p.x); };
  const auto y = [&](const io::ChartPoint& p) {
    return io::FractionCoordinate(paper.fraction_scale, p.y);
  };
  // The first and last times must differ, or this divides by zero. Both end points fit the line by
  // construction, so the test really bears on the points between them.
  const double slope =
      (y(points.back()) - y(points.front())) / (x(points.back()) - x(points.front()));
  for (const io::ChartPoint& point : points) {
    EXPECT_NEAR(y(point), y(points.front()) + slope * (x(point) - x(points.front())), 1e-9)
        << paper.title << " at t = " << point.x;
  }
}

// A report with one fit and four fixed points (t, F). The points are not computed from the fit, so
// they need not lie near its curve. Changing them moves the F axis and breaks the expected ends
// 0.02 and 0.9, the tick labels and the point counts further down.
AnalysisReport ReportOf(const analysis::LifetimeDistribution& fitted,
                        analysis::Distribution distribution) {
  AnalysisReport report;
  report.points = {{30, 0.06}, {60, 0.3}, {90, 0.55}, {150, 0.78}};
  FitReport fit;
  fit.distribution = distribution;
  fit.fitted = fitted;
  report.fits = {fit};
  return report;
}

// The parameters are free to choose: a distribution has to be straight on its own paper whatever
// their values, and only the slope and place of the line change.
struct OwnFit {
  Paper paper;
  analysis::Distribution distribution;
  analysis::LifetimeDistribution fitted;
};
// The distributions the analysis fits, each on its own paper.
const OwnFit kOwnFits[] = {
    {Paper::kWeibull, analysis::Distribution::kWeibull, analysis::WeibullParameters{2, 100}},
    {Paper::kExponential, analysis::Distribution::kExponential,
     analysis::ExponentialParameters{90}},
    {Paper::kLognormal, analysis::Distribution::kLognormal,
     analysis::LognormalParameters{4.5, 0.6}},
};

TEST(PaperChart, AFittedDistributionIsStraightOnItsOwnPaperAcrossThePlot) {
  for (const OwnFit& own : kOwnFits) {
    const io::Chart chart =
        PaperChart(own.paper, ReportOf(own.fitted, own.distribution), std::nullopt, {}, {}).value();
    const ProbabilityPaper& paper = PaperOf(own.paper);
    EXPECT_EQ(chart.title, paper.title);
    EXPECT_EQ(chart.x.scale, paper.time_scale);
    EXPECT_EQ(chart.y.scale, paper.fraction_scale);
    ASSERT_EQ(chart.fitted.size(), 1u);
    ExpectStraight(paper, chart.fitted[0].points);
    // The curve has to run to the right edge of the plot, not stop at the last point, t = 150.
    EXPECT_DOUBLE_EQ(chart.fitted[0].points.back().x, chart.x.high);
    EXPECT_EQ(chart.points.size(), 4u);
  }
}

// The papers of distributions given here by their F: each paper's row must
// turn its own F into a straight line.
struct PaperOfF {
  Paper paper;
  std::function<double(double)> failed_fraction;
};
// The formulas are written out here so that the scales are checked against something other than
// the library's own F. With erfc, the normal row is the standard normal F of (t - 100) / 20. In
// the exponential row -ln(1 - F) = t / 70, straight over t; in the Weibull row ln(-ln(1 - F)) =
// 1.5 (ln t - ln 100), straight over ln t with slope 1.5.
const PaperOfF kPapersOfF[] = {
    {Paper::kNormal, [](double t) { return 0.5 * std::erfc(-(t - 100) / (20 * std::sqrt(2.0))); }},
    {Paper::kLoglogistic, [](double t) { return 1 / (1 + std::pow(t / 100, -3.0)); }},
    {Paper::kGumbel, [](double t) { return -std::expm1(-std::exp((t - 100) / 40)); }},
    {Paper::kWeibull, [](double t) { return -std::expm1(-std::pow(t / 100, 1.5)); }},
    {Paper::kExponential, [](double t) { return -std::expm1(-t / 70); }},
    {Paper::kLognormal,
     [](double t) { return 0.5 * std::erfc(-(std::log(t) - 4) / (0.5 * std::sqrt(2.0))); }},
};

// A rank fit of each family with a paper is its own line on that paper,
// named with its method, without a confidence band; the legend's notes
// give its parameters and rho.
TEST(PaperChart, ARankFitIsItsLineOnItsOwnPaperWithoutABand) {
  analysis::Sample sample;
  for (const double t : {25, 43, 53, 65, 76, 86, 95, 115, 132, 150}) {
    sample.timed.push_back({t, analysis::Observation::kFailure, 1});
  }
  // The two suspended units take part in the ranking but are not drawn: the chart must show 10
  // points, one per failure.
  sample.timed.push_back({160, analysis::Observation::kSuspension, 2});
  for (const analysis::Distribution family :
       {analysis::Distribution::kWeibull, analysis::Distribution::kExponential,
        analysis::Distribution::kLognormal, analysis::Distribution::kNormal,
        analysis::Distribution::kLoglogistic, analysis::Distribution::kGumbel}) {
    analysis::AnalysisRequest request;
    request.distribution = family;
    request.method = analysis::FitMethod::kRrx;
    const Result<AnalysisReport> report = Analyze(sample, request);
    ASSERT_TRUE(report) << report.reason();
    SCOPED_TRACE(DistributionText(family));
    // The band is asked for at 0.9 and must come back empty for a rank fit. That is why PaperChart
    // gets std::nullopt below.
    EXPECT_FALSE(BandOf(report->fits.front(), sample, 0.9));
    const Paper own = OwnPaper(family);
    const io::Chart chart =
        PaperChart(own, *report, std::nullopt, request, FitNotes(*report, request)).value();
    ASSERT_EQ(chart.fitted.size(), 1u);
    EXPECT_EQ(chart.fitted[0].label, std::string(DistributionText(family)) + " rrx");
    ExpectStraight(PaperOf(own), chart.fitted[0].points);
    EXPECT_TRUE(chart.band_lower.empty());
    EXPECT_EQ(chart.points.size(), 10u);
    const std::string rho = "rho = ";
    // Exactly one note may start with rho, so a note that is missing and one written twice both
    // fail.
    EXPECT_EQ(std::count_if(chart.notes.begin(), chart.notes.end(),
                            [&](const std::string& note) { return note.starts_with(rho); }),
              1);
  }
}

TEST(ProbabilityPapers, EachRowMakesItsDistributionsFStraight) {
  for (const PaperOfF& row : kPapersOfF) {
    std::vector<io::ChartPoint> points;
    // Steps of 10 are exact in a double, so the loop does reach 160 and gives 13 points.
    for (double t = 40; t <= 160; t += 10) points.push_back({t, row.failed_fraction(t)});
    ExpectStraight(PaperOf(row.paper), points);
  }
}

// Ticks without a label are grid lines that are drawn but not named. They are left out here, so
// this list can be shorter than axis.ticks.
std::vector<std::string> Labels(const io::ChartAxis& axis) {
  std::vector<std::string> labels;
  for (const io::AxisTick& tick : axis.ticks) {
    if (!tick.label.empty()) labels.push_back(tick.label);
  }
  return labels;
}

TEST(PaperChart, TheFAxisEndsOnThePapersLinesBeyondThePoints) {
  const AnalysisReport report =
      ReportOf(analysis::ExponentialParameters{90}, analysis::Distribution::kExponential);
  // Normal quantiles of 6 % and 78 %, 0.15 beyond: 4.4 % and 82.2 %, so from
  // the 2 % line to the 90 % one, all 11 labelled on so short an axis.
  const io::Chart normal = PaperChart(Paper::kNormal, report, std::nullopt, {}, {}).value();
  EXPECT_DOUBLE_EQ(normal.y.low, 0.02);
  EXPECT_DOUBLE_EQ(normal.y.high, 0.9);
  EXPECT_EQ(Labels(normal.y), (std::vector<std::string>{"2", "5", "10", "20", "30", "40", "50",
                                                        "60", "70", "80", "90"}));
  EXPECT_EQ(normal.x.scale, AxisScale::kLinear);
  // -ln(1 - F) from 0: the crowded 1, 2 and 5 % lines carry no label.
  const io::Chart exponential =
      PaperChart(Paper::kExponential, report, std::nullopt, {}, {}).value();
  EXPECT_DOUBLE_EQ(exponential.y.low, 0);
  EXPECT_DOUBLE_EQ(exponential.y.high, 0.9);
  // 13 lines but 10 labels: the three without one are 1, 2 and 5 %.
  EXPECT_EQ(exponential.y.ticks.size(), 13u);
  EXPECT_EQ(Labels(exponential.y), (std::vector<std::string>{"0", "10", "20", "30", "40", "50",
                                                             "63.2", "70", "80", "90"}));
  // Loglogistic paper: a log time axis.
  EXPECT_EQ(PaperChart(Paper::kLoglogistic, report, std::nullopt, {}, {})->x.scale,
            AxisScale::kLog);
}

TEST(PaperChart, PointsBeyondTheFAxisAreOpenMarksAtItsEdgesAndCounted) {
  AnalysisReport report =
      ReportOf(analysis::LognormalParameters{4.5, 0.6}, analysis::Distribution::kLognormal);
  // One point far below and one far above the other four, put in at the front and the back to keep
  // the times ascending. The checks below rely on that order when they read front() and back().
  report.points.insert(report.points.begin(), {5, 1e-6});
  report.points.push_back({900, 0.999999});
  // Going through kPapers means a paper added to that table is tested here too. Unless it starts
  // at F = 0 like the exponential one, its axis must leave out both extreme points.
  for (const Choice<Paper>& paper : kPapers) {
    const io::Chart chart = PaperChart(paper.value, report, std::nullopt, {}, {}).value();
    // Four points plus the two extremes: none may be dropped or drawn twice.
    EXPECT_EQ(chart.points.size() + chart.edge_points.size(), 6u) << paper.name;
    ASSERT_FALSE(chart.edge_points.empty()) << paper.name;
    EXPECT_EQ(chart.edge_points.back().x, 900);
    // An edge mark keeps its time, but its F is moved to the end of the axis: 0.999999 at t = 900
    // is drawn at y.high.
    EXPECT_EQ(chart.edge_points.back().y, chart.y.high);
    // Exponential paper starts at F = 0, so 1e-6 is on it.
    if (paper.value == Paper::kExponential) {
      EXPECT_EQ(chart.points.front().y, 1e-6);
      EXPECT_EQ(chart.edge_points_label, "1 puncte dincolo de axa F, desenate la margine");
      continue;
    }
    ASSERT_EQ(chart.edge_points.size(), 2u) << paper.name;
    EXPECT_EQ(chart.edge_points[0].y, chart.y.low);
    EXPECT_EQ(chart.edge_points[0].x, 5);
    EXPECT_EQ(chart.edge_points_label, "2 puncte dincolo de axa F, desenate la margine");
  }
}

TEST(PlotChartOnPaper, TheDefaultIsTheFirstFitsOwnPaperWithItsBand) {
  const AnalysisReport report =
      ReportOf(analysis::LognormalParameters{4.5, 0.6}, analysis::Distribution::kLognormal);
  const ConfidenceBand band{[](double) { return analysis::Bounds{0.2, 0.4}; }, "limite"};
  // kPaper names no paper, so the lognormal fit, the first in the report, decides it. The band's
  // limits are constant because this test asks only that the band and its label reach the chart.
  const io::Chart chart = PlotChart(ChartKind::kPaper, report, band, {}, {"note"}).value();
  EXPECT_EQ(chart.title, "Hartie de probabilitate lognormala");
  EXPECT_FALSE(chart.band_lower.empty());
  EXPECT_EQ(chart.band_label, "limite");
  EXPECT_EQ(chart.notes, std::vector<std::string>{"note"});
  EXPECT_EQ(OwnPaper(analysis::Distribution::kWeibull), Paper::kWeibull);
  EXPECT_EQ(OwnPaper(analysis::Distribution::kExponential), Paper::kExponential);
}

// A weibull3 fit on the Weibull paper (its own, and --kind weibull) is
// drawn on t - gamma: the points and the band moved by gamma, the fit a
// straight line; on any other paper it is F(t) over t.
TEST(PlotChartOnPaper, Weibull3IsALineOnTheWeibullPaperOfTimeLessGamma) {
  // The third parameter is gamma. F = 1 - exp(-((t - 20) / 100)^2) is straight over ln(t - 20) but
  // bent over ln t, hence the moved time axis.
  const analysis::Weibull3Parameters law{2, 100, 20};
  const AnalysisReport report = ReportOf(law, analysis::Distribution::kWeibull3);
  // The limits grow with t on purpose: with constant ones, a band drawn at the wrong time would
  // look the same.
  const ConfidenceBand band{[](double t) { return analysis::Bounds{t / 1000, t / 500}; }, "limite"};
  for (const ChartKind kind : {ChartKind::kPaper, ChartKind::kWeibullPaper}) {
    const io::Chart chart = PlotChart(kind, report, band, {}, {}).value();
    EXPECT_EQ(chart.title, PaperOf(Paper::kWeibull).title);
    EXPECT_EQ(chart.x.title, "Timp t - gamma (gamma = 20)");
    ASSERT_EQ(chart.points.size(), 4u);
    // The times 30, 60, 90 and 150 become 10, 40, 70 and 130, whole numbers that can be compared
    // exactly.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(chart.points[i].x, report.points[i].t - 20);
    ASSERT_EQ(chart.fitted.size(), 1u);
    ExpectStraight(PaperOf(Paper::kWeibull), chart.fitted[0].points);
    ASSERT_FALSE(chart.band_lower.empty());
    for (const io::ChartPoint& point : chart.band_lower) {
      // The band is evaluated at the real time and drawn at the moved one: the limit for t = 30 is
      // 0.03 and stands at x = 10.
      EXPECT_DOUBLE_EQ(point.y, (point.x + 20) / 1000);
    }
  }
  const io::Chart lognormal = PaperChart(Paper::kLognormal, report, band, {}, {}).value();
  EXPECT_EQ(lognormal.x.title, "Timp t");
  EXPECT_EQ(lognormal.points.front().x, 30);
  for (const io::ChartPoint& point : lognormal.fitted[0].points) {
    EXPECT_DOUBLE_EQ(point.y, analysis::FailedFraction(law, point.x));
  }
}

TEST(FitCheckChart, PpAndQqPutEachFitAgainstThePointsWithTheOneToOneLine) {
  AnalysisReport report;
  report.points = {{50, 0.3}, {120, 0.7}};
  FitReport exponential;
  exponential.distribution = analysis::Distribution::kExponential;
  exponential.fitted = analysis::ExponentialParameters{100};
  FitReport weibull;
  weibull.fitted = analysis::WeibullParameters{2, 100};
  report.fits = {exponential, weibull};
  const io::Chart pp = PlotChart(ChartKind::kProbabilityPlot, report, std::nullopt, {}, {}).value();
  // Two fits and, last, the 1:1 line.
  ASSERT_EQ(pp.fitted.size(), 3u);
  EXPECT_EQ(pp.fitted[0].style, io::CurveStyle::kMarks);
  EXPECT_EQ(pp.fitted[0].label, "exponentiala mle");
  ASSERT_EQ(pp.fitted[0].points.size(), 2u);
  EXPECT_EQ(pp.fitted[0].points[0].x, 0.3);
  // On a P-P chart x is the point's own F and y the fit's F at the same time. At t = 50 the
  // exponential gives 1 - exp(-50 / 100) = 0.393 against 0.3; at t = 120 the Weibull gives 1 -
  // exp(-1.2^2) = 0.763 against 0.7.
  EXPECT_NEAR(pp.fitted[0].points[0].y, 1 - std::exp(-0.5), 1e-15);
  EXPECT_NEAR(pp.fitted[1].points[1].y, 1 - std::exp(-1.44), 1e-15);
  EXPECT_EQ(pp.fitted[2].style, io::CurveStyle::kReference);
  EXPECT_EQ(pp.fitted[2].label, "dreapta 1:1");
  EXPECT_EQ(pp.x.low, 0);
  EXPECT_EQ(pp.x.high, 1);
  // The points appear as the marks of each fit, so the chart's own list stays empty.
  EXPECT_TRUE(pp.points.empty());

  const io::Chart qq = PlotChart(ChartKind::kQuantilePlot, report, std::nullopt, {}, {}).value();
  EXPECT_EQ(qq.fitted[0].points[1].x, 120);
  // On a Q-Q chart x is the observed time and y the time at which the fit reaches the point's F.
  // For F = 0.7 the exponential needs -100 ln(0.3) = 120.4, for F = 0.3 the Weibull needs 100
  // sqrt(-ln 0.7) = 59.7.
  EXPECT_NEAR(qq.fitted[0].points[1].y, -100 * std::log(0.3), 1e-12);  // 120.4: beyond the times
  EXPECT_NEAR(qq.fitted[1].points[0].y, 100 * std::sqrt(-std::log(0.7)), 1e-12);
  // The axes must make room for the fits' quantiles too: ending at the last time, 120, would cut
  // off the mark at 120.4. Both end at the same value, so the 1:1 line reaches the corner.
  EXPECT_GE(qq.x.high, -100 * std::log(0.3));
  EXPECT_EQ(qq.x.high, qq.y.high);
  const io::ChartCurve& line = qq.fitted.back();
  EXPECT_EQ(line.points.front().x, line.points.front().y);
  EXPECT_EQ(line.points.back().x, qq.x.high);
  EXPECT_EQ(line.points.back().y, qq.y.high);
}

}  // namespace
}  // namespace fiab::companion
