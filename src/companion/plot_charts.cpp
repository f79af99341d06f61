#include "companion/plot_charts.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

#include "analysis/lifetime_distribution.h"
#include "companion/analyze_names.h"
#include "companion/chart_time_span.h"
#include "companion/fit_check_charts.h"
#include "companion/location_shifted_paper.h"
#include "io/chart_axes.h"

namespace fiab::companion {
namespace {

using analysis::LifetimeDistribution;
using analysis::PlotPoint;
using analysis::PlotPointList;
using io::ChartPoint;

// Points along each fitted curve and band edge: smooth at any page size.
constexpr int kCurveSteps = 240;
// The paper's F axis reaches no further than these; a point beyond them is
// drawn at the edge as an open mark.
constexpr double kLowestFraction = 1e-4;
constexpr double kHighestFraction = 0.9999;
// The shares of the failing units whose times span the plot when there are
// no points.
constexpr double kFirstQuantile = 0.01;
constexpr double kLastQuantile = 0.99;
// The charts against time reach at least the time by which this share of
// the first fit's failing units have failed.
constexpr double kTimeChartQuantile = 0.95;
// A chart against time reaches this factor beyond its last point, so that
// no mark sits on its edge.
constexpr double kPointRoom = 1.03;
// The share of the time axis, from 0, where a density or hazard that grows
// without bound (shape below 1) does not set the value axis.
constexpr double kSpikeShare = 0.02;

// The value a chart of `kind` shows for a fitted distribution at t > 0.
double FittedValue(ChartKind kind, const LifetimeDistribution& fitted, double t) {
  switch (kind) {
    case ChartKind::kReliability:
      return std::exp(analysis::LogSurvival(fitted, t));
    case ChartKind::kDensity:
      return std::exp(analysis::LogDensity(fitted, t));
    case ChartKind::kHazard:
      return std::exp(analysis::LogDensity(fitted, t) - analysis::LogSurvival(fitted, t));
    case ChartKind::kWeibullPaper:
    case ChartKind::kPaper:
    case ChartKind::kProbabilityPlot:  // drawn by FitCheckChart
    case ChartKind::kQuantilePlot:
    case ChartKind::kFailedFraction:
    case ChartKind::kSurvival:  // drawn by EstimateChart
    case ChartKind::kCumulativeHazard:
    case ChartKind::kMcf:  // charts of repairable systems show no life distribution
    case ChartKind::kCrowAmsaa:
    case ChartKind::kLifeStress:  // drawn by alt_charts
      break;
  }
  return analysis::FailedFraction(fitted, t);
}

// Times from `low` to the axis's end, evenly on the axis's own scale (on a
// log axis by their logarithms: the ends' ratio may be beyond a double).
std::vector<double> CurveTimes(const io::ChartAxis& axis, double low) {
  std::vector<double> times{low};
  const bool log = axis.scale == io::AxisScale::kLog;
  const double log_low = std::log(low);
  const double log_span = std::log(axis.high) - log_low;
  for (int i = 1; i < kCurveSteps; ++i) {
    const double share = static_cast<double>(i) / kCurveSteps;
    times.push_back(log ? std::exp(log_low + log_span * share) : low + (axis.high - low) * share);
  }
  times.push_back(axis.high);
  return times;
}

// The refusal of a chart whose axis could not be made.
Refusal AxisRefusal(const char* axis, const Refusal& why) {
  return Refusal{std::string("Graficul nu poate fi desenat: ") + axis + ": " + why.reason + "."};
}

// The smallest and the largest finite value of `value(point)` over the
// points, if any is finite.
template <typename Point, typename Value>
std::optional<std::pair<double, double>> FiniteRange(std::span<const Point> points, Value value) {
  std::optional<std::pair<double, double>> range;
  for (const Point& point : points) {
    const double v = value(point);
    if (!std::isfinite(v)) continue;
    if (!range) range = std::pair{v, v};
    range->first = std::min(range->first, v);
    range->second = std::max(range->second, v);
  }
  return range;
}

void AddCurves(io::Chart& chart, ChartKind kind, const AnalysisReport& report,
               const std::optional<ConfidenceBand>& band, double first_time) {
  for (const FitReport& fit : report.fits) {
    io::ChartCurve curve{FitLabel(fit), {}};
    for (const double t : CurveTimes(chart.x, first_time)) {
      const double value = FittedValue(kind, fit.fitted, t);
      if (std::isfinite(value)) curve.points.push_back({t, value});
    }
    chart.fitted.push_back(std::move(curve));
  }
  // A mixture's parts, on the paper of that fit alone, each as F of its own.
  if (kind == ChartKind::kWeibullPaper && report.fits.size() == 1) {
    for (const PartCurve& part : PartCurves(report.fits.front())) {
      io::ChartCurve curve{part.label, {}};
      for (const double t : CurveTimes(chart.x, first_time)) {
        const double value = analysis::FailedFraction(part.part, t);
        if (std::isfinite(value)) curve.points.push_back({t, value});
      }
      chart.fitted.push_back(std::move(curve));
    }
  }
  const bool banded = kind == ChartKind::kWeibullPaper || kind == ChartKind::kPaper ||
                      kind == ChartKind::kFailedFraction || kind == ChartKind::kReliability;
  if (!band || !banded) return;
  for (const double t : CurveTimes(chart.x, first_time)) {
    const analysis::Bounds bounds = band->at(t);
    if (!std::isfinite(bounds.lower) || !std::isfinite(bounds.upper)) continue;
    const bool reliability = kind == ChartKind::kReliability;
    chart.band_lower.push_back({t, reliability ? 1 - bounds.upper : bounds.lower});
    chart.band_upper.push_back({t, reliability ? 1 - bounds.lower : bounds.upper});
  }
  chart.band_label = band->label;
}

// A linear time axis of a paper leaves this share of the points' span on
// each side (not below 0).
constexpr double kLinearTimeMargin = 0.05;

Result<io::ChartAxis> PaperTimeAxis(const ProbabilityPaper& paper, double t_low, double t_high) {
  if (paper.time_scale == io::AxisScale::kLog) return io::LogTimeAxis(t_low, t_high);
  const double margin = kLinearTimeMargin * (t_high - t_low);
  return io::LinearAxis(std::max(0.0, t_low - margin), t_high + margin);
}

Result<io::Chart> PaperAxesAndPoints(const ProbabilityPaper& paper, const AnalysisReport& report) {
  io::Chart chart;
  chart.title = paper.title;
  const LifetimeDistribution& first = report.fits.front().fitted;
  double t_low = TimeOfFailingShare(first, kFirstQuantile);
  double t_high = TimeOfFailingShare(first, kLastQuantile);
  double f_low = kFirstQuantile;
  double f_high = kLastQuantile;
  const std::span<const PlotPoint> points = report.points;
  const auto times = FiniteRange(points, [](const PlotPoint& point) { return point.t; });
  const auto fractions = FiniteRange(points, [](const PlotPoint& point) { return point.F; });
  if (times && fractions) {
    std::tie(t_low, t_high) = *times;
    f_low = std::clamp(fractions->first, kLowestFraction, kHighestFraction);
    f_high = std::clamp(fractions->second, f_low, kHighestFraction);
  }
  Result<io::ChartAxis> x = PaperTimeAxis(paper, t_low, t_high);
  if (!x) return AxisRefusal("axa timpului", x.refusal());
  chart.x = std::move(*x);
  chart.x.title = "Timp t";
  chart.y = io::FractionAxis(paper.fraction_scale, paper.percent_lines(), f_low, f_high);
  chart.y.title = "Probabilitatea de defectare F(t) [%]";
  for (const PlotPoint& point : report.points) {
    const double edge = std::clamp(point.F, chart.y.low, chart.y.high);
    if (edge == point.F) {
      chart.points.push_back({point.t, point.F});
    } else {
      chart.edge_points.push_back({point.t, edge});
    }
  }
  if (!chart.edge_points.empty()) {
    chart.edge_points_label =
        std::to_string(chart.edge_points.size()) + " puncte dincolo de axa F, desenate la margine";
  }
  return chart;
}

struct TimeChartText {
  ChartKind kind;
  const char* title;
  const char* axis;
};
// The titles of the four charts against time.
constexpr std::array<TimeChartText, 4> kTimeCharts{{
    {ChartKind::kFailedFraction, "Probabilitatea de defectare F(t)", "F(t)"},
    {ChartKind::kReliability, "Fiabilitatea R(t)", "R(t)"},
    {ChartKind::kDensity, "Densitatea de defectare f(t)", "f(t)"},
    {ChartKind::kHazard, "Rata de defectare z(t)", "z(t)"},
}};

// The top of a density or hazard chart: its estimates and its curves away
// from t = 0, with a tenth to spare (1 when there is none above 0).
double TopValue(const io::Chart& chart) {
  double top = 0;
  for (const ChartPoint& point : chart.points) top = std::max(top, point.y);
  for (const io::ChartCurve& curve : chart.fitted) {
    for (const ChartPoint& point : curve.points) {
      if (point.x >= kSpikeShare * chart.x.high) top = std::max(top, point.y);
    }
  }
  return top > 0 && std::isfinite(top) ? 1.1 * top : 1;
}

Result<io::Chart> AgainstTime(ChartKind kind, const AnalysisReport& report,
                              const std::optional<ConfidenceBand>& band) {
  const auto text = std::find_if(kTimeCharts.begin(), kTimeCharts.end(),
                                 [kind](const TimeChartText& row) { return row.kind == kind; });
  assert(text != kTimeCharts.end());
  io::Chart chart;
  chart.title = text->title;
  if (kind == ChartKind::kFailedFraction || kind == ChartKind::kReliability) {
    for (const PlotPoint& point : report.points) {
      chart.points.push_back({point.t, kind == ChartKind::kReliability ? 1 - point.F : point.F});
    }
  } else {
    chart.points = DensityEstimates(report.points, kind);
  }
  double t_high = TimeOfFailingShare(report.fits.front().fitted, kTimeChartQuantile);
  double last_point = 0;
  for (const ChartPoint& point : chart.points) last_point = std::max(last_point, point.x);
  Result<io::ChartAxis> x = io::LinearAxis(0, std::max(t_high, last_point));
  if (!x) return AxisRefusal("axa timpului", x.refusal());
  // A mark on the axis's end would be cut in half: the axis goes a step on.
  if (x->high < kPointRoom * last_point) {
    if (Result<io::ChartAxis> roomier = io::LinearAxis(0, kPointRoom * last_point)) {
      x = std::move(roomier);
    }
  }
  chart.x = std::move(*x);
  chart.x.title = "Timp t";
  AddCurves(chart, kind, report, band, chart.x.high / (4.0 * kCurveSteps));
  const bool fraction = kind == ChartKind::kFailedFraction || kind == ChartKind::kReliability;
  Result<io::ChartAxis> y = io::LinearAxis(0, fraction ? 1 : TopValue(chart));
  if (!y) return AxisRefusal(text->axis, y.refusal());
  chart.y = std::move(*y);
  chart.y.title = text->axis;
  return chart;
}

// The time the curves on a paper start from: the axis's start, or a little
// after 0 on a linear axis from 0 (F of a life is defined for t > 0).
double FirstCurveTime(const io::ChartAxis& axis) {
  return axis.low > 0 ? axis.low : axis.high / (4.0 * kCurveSteps);
}

// The chart of `kind`, on `paper` when it is a probability paper.
Result<io::Chart> ChartOf(ChartKind kind, Paper paper, const AnalysisReport& report,
                          const std::optional<ConfidenceBand>& band,
                          const analysis::AnalysisRequest& request,
                          std::vector<std::string> notes) {
  assert(!report.fits.empty() && !IsRepairableChart(kind));
  for (const FitReport& fit : report.fits) {
    if (!HasFiniteParameters(fit.fitted)) {
      return Refusal{"Graficul nu poate fi desenat: estimarea " + FitLabel(fit) +
                     " nu are parametri finiti."};
    }
  }
  if (kind == ChartKind::kProbabilityPlot || kind == ChartKind::kQuantilePlot) {
    return FitCheckChart(kind, report, request, std::move(notes));
  }
  const bool on_paper = kind == ChartKind::kWeibullPaper || kind == ChartKind::kPaper;
  // A weibull3 fit on the Weibull paper is drawn on t - gamma.
  const std::optional<LocationShift> shift =
      on_paper && paper == Paper::kWeibull ? ShiftByLocation(report, band) : std::nullopt;
  const AnalysisReport& drawn = shift ? shift->report : report;
  const std::optional<ConfidenceBand>& drawn_band = shift ? shift->band : band;
  Result<io::Chart> made =
      on_paper ? PaperAxesAndPoints(PaperOf(paper), drawn) : AgainstTime(kind, report, band);
  if (!made) return made;
  io::Chart& chart = *made;
  if (on_paper) AddCurves(chart, kind, drawn, drawn_band, FirstCurveTime(chart.x));
  if (shift) chart.x.title = shift->axis_title;
  const std::string ranks = std::string("ranguri ") + RanksName(request.ranks);
  chart.points_label = kind == ChartKind::kDensity  ? "dF/dt din " + ranks
                       : kind == ChartKind::kHazard ? "dF/dt / R din " + ranks
                                                    : "puncte: " + ranks;
  chart.notes = std::move(notes);
  return made;
}

}  // namespace

std::vector<ChartPoint> DensityEstimates(const PlotPointList& points, ChartKind kind) {
  std::vector<ChartPoint> estimates;
  double previous_t = 0;
  double previous_f = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The last point at each time carries the fraction failed by then.
    if (i + 1 < points.size() && points[i + 1].t == points[i].t) continue;
    const double density = (points[i].F - previous_f) / (points[i].t - previous_t);
    const double value = kind == ChartKind::kHazard ? density / (1 - previous_f) : density;
    if (std::isfinite(value)) estimates.push_back({points[i].t, value});
    previous_t = points[i].t;
    previous_f = points[i].F;
  }
  return estimates;
}

Result<io::Chart> PlotChart(ChartKind kind, const AnalysisReport& report,
                            const std::optional<ConfidenceBand>& band,
                            const analysis::AnalysisRequest& request,
                            std::vector<std::string> notes) {
  assert(!report.fits.empty());
  const Paper paper =
      kind == ChartKind::kPaper ? OwnPaper(report.fits.front().distribution) : Paper::kWeibull;
  return ChartOf(kind, paper, report, band, request, std::move(notes));
}

Result<io::Chart> PaperChart(Paper paper, const AnalysisReport& report,
                             const std::optional<ConfidenceBand>& band,
                             const analysis::AnalysisRequest& request,
                             std::vector<std::string> notes) {
  return ChartOf(ChartKind::kPaper, paper, report, band, request, std::move(notes));
}

}  // namespace fiab::companion
