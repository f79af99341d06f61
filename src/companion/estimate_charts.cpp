#include "companion/estimate_charts.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <variant>

#include "analysis/lifetime_distribution.h"
#include "analysis/math_policy.h"
#include "analysis/nonparametric_estimate.h"
#include "analysis/smoothed_hazard.h"
#include "companion/chart_time_span.h"
#include "companion/plotted_fit.h"
#include "io/chart_axes.h"
#include "io/shortest_number.h"

namespace fiab::companion {
namespace {

using analysis::NelsonAalenRow;
using analysis::ProductLimitEstimate;
using analysis::TurnbullEstimate;
using io::ChartPoint;

// Points along each curve: smooth at any page size.
constexpr int kCurveSteps = 240;
// The time axis reaches at least the time by which this share of the first
// fit's failing units have failed.
constexpr double kTimeChartQuantile = 0.95;

// One value of the estimate after each time it changes, from t = 0.
struct Step {
  double t;
  double value;
};

// A step curve: flat from each step's time to the next one's, then down or
// up; `start` the value before the first step.
std::vector<ChartPoint> StepCurve(double start, const std::vector<Step>& steps, double last_t) {
  std::vector<ChartPoint> curve{{0, start}};
  double value = start;
  for (const Step& step : steps) {
    curve.push_back({step.t, value});
    curve.push_back({step.t, step.value});
    value = step.value;
  }
  curve.push_back({std::max(last_t, curve.back().x), value});
  return curve;
}

// Turnbull's estimate as rows of H = -ln(1 - F) at the ends of the
// intervals that hold a mass: the increments of the hazard it implies.
std::vector<NelsonAalenRow> TurnbullHazard(const TurnbullEstimate& estimate) {
  std::vector<NelsonAalenRow> rows;
  for (const analysis::TurnbullInterval& interval : estimate.intervals) {
    if (interval.mass > 1e-12 && interval.F < 1) {
      rows.push_back({interval.end, -analysis::math::Log1p(-interval.F), {NAN, NAN}});
    }
  }
  return rows;
}

// A bandwidth as the legend shows it.
std::string FourDigits(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

double FittedValue(ChartKind kind, const analysis::LifetimeDistribution& fitted, double t) {
  const double log_survival = analysis::LogSurvival(fitted, t);
  if (kind == ChartKind::kSurvival) return std::exp(log_survival);
  if (kind == ChartKind::kCumulativeHazard) return -log_survival;
  return std::exp(analysis::LogDensity(fitted, t) - log_survival);
}

Refusal AxisRefusal(const char* axis, const Refusal& why) {
  return Refusal{std::string("Graficul nu poate fi desenat: ") + axis + ": " + why.reason + "."};
}

struct KindText {
  const char* title;
  const char* axis;
};
KindText TextOf(ChartKind kind) {
  if (kind == ChartKind::kSurvival) return {"Fiabilitatea R(t): estimarea neparametrica", "R(t)"};
  if (kind == ChartKind::kCumulativeHazard) return {"Rata cumulata de defectare H(t)", "H(t)"};
  return {"Rata de defectare z(t) netezita", "z(t)"};
}

// The estimate's line, band and legend for one kind.
Status AddEstimate(io::Chart& chart, ChartKind kind,
                   const analysis::NonparametricEstimate& estimate, std::optional<double> bandwidth,
                   double last_t) {
  const auto* product_limit = std::get_if<ProductLimitEstimate>(&estimate);
  const auto* turnbull = std::get_if<TurnbullEstimate>(&estimate);
  if (kind == ChartKind::kSurvival) {
    std::vector<Step> steps, lower, upper;
    if (product_limit) {
      for (const analysis::KaplanMeierRow& row : product_limit->kaplan_meier) {
        steps.push_back({row.t, row.R});
        lower.push_back({row.t, row.bounds ? row.bounds->lower : 0.0});
        upper.push_back({row.t, row.bounds ? row.bounds->upper : row.R});
      }
    } else {
      // Turnbull's estimate says only how much of the mass lies within each
      // interval: R is drawn at its value before it until the interval's end.
      for (const analysis::TurnbullInterval& interval : turnbull->intervals) {
        if (interval.mass <= 1e-12 || !std::isfinite(interval.end)) continue;
        steps.push_back({interval.end, 1 - interval.F});
      }
    }
    chart.estimate_line = StepCurve(1, steps, last_t);
    chart.points_label = product_limit ? "Kaplan-Meier" : "Turnbull (fara limite)";
    if (product_limit) {
      chart.estimate_lower = StepCurve(1, lower, last_t);
      chart.estimate_upper = StepCurve(1, upper, last_t);
      chart.estimate_band_label = "limite Greenwood pe log(-log R)";
    }
    return {};
  }
  const std::vector<NelsonAalenRow> hazard =
      product_limit ? product_limit->nelson_aalen : TurnbullHazard(*turnbull);
  if (hazard.empty()) return Refusal{"Graficul nu poate fi desenat: nicio defectare de aratat."};
  if (kind == ChartKind::kCumulativeHazard) {
    std::vector<Step> steps, lower, upper;
    for (const NelsonAalenRow& row : hazard) {
      steps.push_back({row.t, row.H});
      lower.push_back({row.t, row.bounds.lower});
      upper.push_back({row.t, row.bounds.upper});
    }
    chart.estimate_line = StepCurve(0, steps, last_t);
    chart.points_label = product_limit ? "Nelson-Aalen" : "Turnbull: -ln(1 - F)";
    if (product_limit) {
      chart.estimate_lower = StepCurve(0, lower, last_t);
      chart.estimate_upper = StepCurve(0, upper, last_t);
      chart.estimate_band_label = "limite pe log H (varianta Aalen)";
    }
    return {};
  }
  double b = bandwidth.value_or(0);
  if (!bandwidth) {
    if (product_limit) {
      b = analysis::DefaultHazardBandwidth(product_limit->kaplan_meier);
    } else {
      b = hazard.back().t / 10;
    }
  }
  const double last = hazard.back().t;
  for (int i = 0; i <= kCurveSteps; ++i) {
    const double t = last * i / kCurveSteps;
    chart.estimate_line.push_back({t, analysis::SmoothedHazard(hazard, b, t)});
  }
  chart.points_label = std::string("z(t) netezit (Epanechnikov) din cresterile ") +
                       (product_limit ? "Nelson-Aalen" : "Turnbull") + ", latimea de banda " +
                       FourDigits(b);
  return {};
}

double TopOf(const io::Chart& chart, ChartKind kind) {
  if (kind == ChartKind::kSurvival) return 1;
  double top = 0;
  for (const ChartPoint& point : chart.estimate_line) top = std::max(top, point.y);
  const double estimate_top = top;
  // A band or a fit far above the estimate (a wide bound at the last
  // failure, a hazard without bound at 0) does not squash it.
  for (const ChartPoint& point : chart.estimate_upper)
    top = std::max(top, std::min(point.y, 2 * estimate_top));
  for (const io::ChartCurve& curve : chart.fitted) {
    for (const ChartPoint& point : curve.points) {
      if (point.x >= 0.02 * chart.x.high) top = std::max(top, std::min(point.y, 2 * estimate_top));
    }
  }
  return top > 0 && std::isfinite(top) ? 1.1 * top : 1;
}

}  // namespace

Result<io::Chart> EstimateChart(ChartKind kind, const AnalysisReport& report,
                                const analysis::Sample& sample, double confidence,
                                std::optional<double> bandwidth, std::vector<std::string> notes) {
  assert(!report.fits.empty());
  const Result<analysis::NonparametricEstimate> estimate =
      analysis::EstimateNonparametric(sample, confidence);
  if (!estimate) return Refusal{"Graficul nu poate fi desenat: " + estimate.reason()};
  io::Chart chart;
  const KindText text = TextOf(kind);
  chart.title = text.title;
  double t_high = TimeOfFailingShare(report.fits.front().fitted, kTimeChartQuantile);
  for (const analysis::TimedUnits& units : sample.timed) t_high = std::max(t_high, units.time);
  for (const analysis::IntervalUnits& units : sample.intervals)
    t_high = std::max(t_high, units.end);
  Result<io::ChartAxis> x = io::LinearAxis(0, t_high);
  if (!x) return AxisRefusal("axa timpului", x.refusal());
  chart.x = std::move(*x);
  chart.x.title = "Timp t";
  if (Status added = AddEstimate(chart, kind, *estimate, bandwidth, chart.x.high); !added) {
    return added.refusal();
  }
  for (const FitReport& fit : report.fits) {
    io::ChartCurve curve{FitLabel(fit), {}};
    for (int i = 1; i <= kCurveSteps; ++i) {
      const double t = chart.x.high * i / kCurveSteps;
      const double value = FittedValue(kind, fit.fitted, t);
      if (std::isfinite(value)) curve.points.push_back({t, value});
    }
    chart.fitted.push_back(std::move(curve));
  }
  Result<io::ChartAxis> y = io::LinearAxis(0, TopOf(chart, kind));
  if (!y) return AxisRefusal(text.axis, y.refusal());
  chart.y = std::move(*y);
  chart.y.title = text.axis;
  chart.notes = std::move(notes);
  if (kind == ChartKind::kSurvival || kind == ChartKind::kCumulativeHazard) {
    chart.notes.insert(chart.notes.begin(),
                       "nivel de incredere " + io::FormatShortReal(confidence * 100) + " %");
  }
  return chart;
}

}  // namespace fiab::companion
