#include "companion/plot_charts.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "analysis/lifetime_distribution.h"
#include "companion/analyze_names.h"
#include "io/chart_axes.h"

namespace fiab::companion {
namespace {

using analysis::LifetimeDistribution;
using analysis::PlotPoint;
using analysis::PlotPointList;
using io::ChartPoint;

// Points along each fitted curve and band edge: smooth at any page size.
constexpr int kCurveSteps = 240;
// Fractions failed beyond these are not drawn on Weibull paper.
constexpr double kLowestFraction = 1e-4;
constexpr double kHighestFraction = 0.9999;
// The fractions failed whose times span the plot when there are no points.
constexpr double kFirstQuantile = 0.01;
constexpr double kLastQuantile = 0.99;
// The charts against time reach at least this quantile of the first fit.
constexpr double kTimeChartQuantile = 0.95;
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
    case ChartKind::kFailedFraction:
      break;
  }
  return analysis::FailedFraction(fitted, t);
}

// Times from `low` to the axis's end, evenly on the axis's own scale.
std::vector<double> CurveTimes(const io::ChartAxis& axis, double low) {
  std::vector<double> times;
  const bool log = axis.scale == io::AxisScale::kLog;
  for (int i = 0; i <= kCurveSteps; ++i) {
    const double share = static_cast<double>(i) / kCurveSteps;
    times.push_back(log ? low * std::pow(axis.high / low, share) : low + (axis.high - low) * share);
  }
  return times;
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
  const bool banded = kind == ChartKind::kWeibullPaper || kind == ChartKind::kFailedFraction ||
                      kind == ChartKind::kReliability;
  if (!band || !banded) return;
  for (const double t : CurveTimes(chart.x, first_time)) {
    const analysis::Bounds bounds = band->at(t);
    const bool reliability = kind == ChartKind::kReliability;
    chart.band_lower.push_back({t, reliability ? 1 - bounds.upper : bounds.lower});
    chart.band_upper.push_back({t, reliability ? 1 - bounds.lower : bounds.upper});
  }
  chart.band_label = band->label;
}

io::Chart WeibullPaper(const AnalysisReport& report) {
  io::Chart chart;
  chart.title = "Hartie de probabilitate Weibull";
  const LifetimeDistribution& first = report.fits.front().fitted;
  double t_low = analysis::Quantile(first, kFirstQuantile);
  double t_high = analysis::Quantile(first, kLastQuantile);
  double f_low = kFirstQuantile;
  double f_high = kLastQuantile;
  if (!report.points.empty()) {
    const auto [low, high] = std::minmax_element(report.points.begin(), report.points.end(),
                                                 [](auto& a, auto& b) { return a.t < b.t; });
    t_low = low->t;
    t_high = high->t;
    const auto [least, most] = std::minmax_element(report.points.begin(), report.points.end(),
                                                   [](auto& a, auto& b) { return a.F < b.F; });
    f_low = std::clamp(least->F, kLowestFraction, kHighestFraction);
    f_high = std::clamp(most->F, f_low, kHighestFraction);
  }
  chart.x = io::LogTimeAxis(t_low, t_high);
  chart.x.title = "Timp t";
  chart.y = io::WeibullFractionAxis(f_low, f_high);
  chart.y.title = "Probabilitatea de defectare F(t) [%]";
  for (const PlotPoint& point : report.points) chart.points.push_back({point.t, point.F});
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
// from t = 0, with a tenth to spare.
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

io::Chart AgainstTime(ChartKind kind, const AnalysisReport& report,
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
  double t_high = analysis::Quantile(report.fits.front().fitted, kTimeChartQuantile);
  for (const ChartPoint& point : chart.points) t_high = std::max(t_high, point.x);
  chart.x = io::LinearAxis(0, t_high);
  chart.x.title = "Timp t";
  AddCurves(chart, kind, report, band, chart.x.high / (4.0 * kCurveSteps));
  const bool fraction = kind == ChartKind::kFailedFraction || kind == ChartKind::kReliability;
  chart.y = io::LinearAxis(0, fraction ? 1 : TopValue(chart));
  chart.y.title = text->axis;
  return chart;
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

io::Chart PlotChart(ChartKind kind, const AnalysisReport& report,
                    const std::optional<ConfidenceBand>& band,
                    const analysis::AnalysisRequest& request, std::vector<std::string> notes) {
  assert(!report.fits.empty());
  io::Chart chart;
  if (kind == ChartKind::kWeibullPaper) {
    chart = WeibullPaper(report);
    AddCurves(chart, kind, report, band, chart.x.low);
  } else {
    chart = AgainstTime(kind, report, band);
  }
  const std::string ranks = std::string("ranguri ") + RanksName(request.ranks);
  chart.points_label = kind == ChartKind::kDensity  ? "dF/dt din " + ranks
                       : kind == ChartKind::kHazard ? "dF/dt / R din " + ranks
                                                    : "puncte: " + ranks;
  chart.notes = std::move(notes);
  return chart;
}

}  // namespace fiab::companion
