#include "companion/plot_charts.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "analysis/fisher_bounds.h"
#include "export/chart_axes.h"
#include "export/short_real.h"

namespace fiab::companion {
namespace {

using analysis::PlotPoint;
using analysis::WeibullParameters;
using io::ChartPoint;

// Points along each fitted curve and band edge: smooth at any page size.
constexpr int kCurveSteps = 240;
// Fractions failed beyond these are not drawn on Weibull paper.
constexpr double kLowestFraction = 1e-4;
constexpr double kHighestFraction = 0.9999;

double WeibullDensity(const WeibullParameters& weibull, double t) {
  const double scaled = t / weibull.eta;
  return weibull.beta / weibull.eta * std::pow(scaled, weibull.beta - 1) *
         std::exp(-std::pow(scaled, weibull.beta));
}

double WeibullHazard(const WeibullParameters& weibull, double t) {
  return weibull.beta / weibull.eta * std::pow(t / weibull.eta, weibull.beta - 1);
}

// The value a chart of `kind` shows for the fitted distribution at t.
double FittedValue(ChartKind kind, const WeibullParameters& weibull, double t) {
  switch (kind) {
    case ChartKind::kReliability:
      return analysis::WeibullR(weibull, t);
    case ChartKind::kDensity:
      return WeibullDensity(weibull, t);
    case ChartKind::kHazard:
      return WeibullHazard(weibull, t);
    case ChartKind::kWeibullPaper:
    case ChartKind::kFailedFraction:
      break;
  }
  return analysis::WeibullF(weibull, t);
}

// Times from `low` to `high`, evenly on the axis's own scale.
std::vector<double> CurveTimes(const io::ChartAxis& axis, double low) {
  std::vector<double> times;
  const bool log = axis.scale == io::AxisScale::kLog;
  for (int i = 0; i <= kCurveSteps; ++i) {
    const double share = static_cast<double>(i) / kCurveSteps;
    times.push_back(log ? low * std::pow(axis.high / low, share) : low + (axis.high - low) * share);
  }
  return times;
}

void AddCurve(io::Chart& chart, ChartKind kind, const PlottedFit& fit,
              const analysis::AnalysisRequest& request, double first_time) {
  for (const double t : CurveTimes(chart.x, first_time)) {
    const double value = FittedValue(kind, fit.weibull, t);
    if (std::isfinite(value)) chart.fitted.push_back({t, value});
  }
  const bool banded = kind == ChartKind::kWeibullPaper || kind == ChartKind::kFailedFraction ||
                      kind == ChartKind::kReliability;
  if (!fit.mle || !banded) return;
  for (const double t : CurveTimes(chart.x, first_time)) {
    const analysis::Bounds bounds =
        analysis::FisherUnreliabilityBounds(*fit.mle, t, request.confidence);
    const bool reliability = kind == ChartKind::kReliability;
    chart.band_lower.push_back({t, reliability ? 1 - bounds.upper : bounds.lower});
    chart.band_upper.push_back({t, reliability ? 1 - bounds.lower : bounds.upper});
  }
  chart.band_label = "limite Fisher " + io::FormatShortReal(request.confidence * 100) + " %";
}

std::string MethodLabel(const analysis::AnalysisRequest& request) {
  return "Weibull " + MethodName(request.method);
}

io::Chart WeibullPaper(const PlottedFit& fit, const analysis::AnalysisRequest& request) {
  io::Chart chart;
  chart.title = "Hartie de probabilitate Weibull";
  double t_low = fit.weibull.eta / 10;
  double t_high = fit.weibull.eta * 2;
  double f_low = 0.01;
  double f_high = 0.99;
  if (!fit.points.empty()) {
    const auto [low, high] = std::minmax_element(fit.points.begin(), fit.points.end(),
                                                 [](auto& a, auto& b) { return a.t < b.t; });
    t_low = low->t;
    t_high = high->t;
    const auto [least, most] = std::minmax_element(fit.points.begin(), fit.points.end(),
                                                   [](auto& a, auto& b) { return a.F < b.F; });
    f_low = std::clamp(least->F, kLowestFraction, kHighestFraction);
    f_high = std::clamp(most->F, f_low, kHighestFraction);
  }
  chart.x = io::LogTimeAxis(t_low, t_high);
  chart.x.title = "Timp t";
  chart.y = io::WeibullFractionAxis(f_low, f_high);
  chart.y.title = "Probabilitatea de defectare F(t) [%]";
  for (const PlotPoint& point : fit.points) chart.points.push_back({point.t, point.F});
  AddCurve(chart, ChartKind::kWeibullPaper, fit, request, chart.x.low);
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

io::Chart AgainstTime(ChartKind kind, const PlottedFit& fit,
                      const analysis::AnalysisRequest& request) {
  const auto text = std::find_if(kTimeCharts.begin(), kTimeCharts.end(),
                                 [kind](const TimeChartText& row) { return row.kind == kind; });
  assert(text != kTimeCharts.end());
  io::Chart chart;
  chart.title = text->title;
  if (kind == ChartKind::kFailedFraction || kind == ChartKind::kReliability) {
    for (const PlotPoint& point : fit.points) {
      chart.points.push_back({point.t, kind == ChartKind::kReliability ? 1 - point.F : point.F});
    }
  } else {
    chart.points = DensityEstimates(fit.points, kind);
  }
  double t_high = fit.weibull.eta * 2;
  for (const ChartPoint& point : chart.points) t_high = std::max(t_high, point.x);
  chart.x = io::LinearAxis(0, t_high);
  chart.x.title = "Timp t";
  const double first_time = chart.x.high / (4.0 * kCurveSteps);
  AddCurve(chart, kind, fit, request, first_time);
  double value_high = 1;
  if (kind == ChartKind::kDensity || kind == ChartKind::kHazard) {
    // The estimates and the curve where the estimates are; a curve without
    // a bound at t = 0 (beta < 1) runs off the top.
    value_high = 0;
    for (const ChartPoint& point : chart.points) {
      value_high = std::max({value_high, point.y, FittedValue(kind, fit.weibull, point.x)});
    }
    const double at_mode = FittedValue(kind, fit.weibull, fit.weibull.eta);
    if (std::isfinite(at_mode)) value_high = std::max(value_high, at_mode);
    if (!(value_high > 0) || !std::isfinite(value_high)) value_high = 1;
  }
  chart.y = io::LinearAxis(0, value_high * (value_high == 1 ? 1 : 1.1));
  chart.y.title = text->axis;
  return chart;
}

}  // namespace

std::vector<ChartPoint> DensityEstimates(const std::vector<PlotPoint>& points, ChartKind kind) {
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

io::Chart PlotChart(ChartKind kind, const PlottedFit& fit, const analysis::AnalysisRequest& request,
                    std::vector<std::string> notes) {
  io::Chart chart = kind == ChartKind::kWeibullPaper ? WeibullPaper(fit, request)
                                                     : AgainstTime(kind, fit, request);
  const std::string ranks = "ranguri " + RanksName(request.ranks);
  chart.points_label = kind == ChartKind::kDensity  ? "dF/dt din " + ranks
                       : kind == ChartKind::kHazard ? "dF/dt / R din " + ranks
                                                    : "puncte: " + ranks;
  chart.fitted_label = MethodLabel(request);
  chart.notes = std::move(notes);
  return chart;
}

}  // namespace fiab::companion
