#include "companion/alt_charts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/alt_bounds.h"
#include "analysis/analysis_request.h"
#include "analysis/plot_points.h"
#include "io/chart_axes.h"
#include "io/percent_lines.h"

namespace fiab::companion {
namespace {

using analysis::StressModel;

constexpr int kCurveSteps = 120;

// Where a stress stands on the chart's x axis.
double AxisValue(StressModel model, double stress) {
  return model == StressModel::kArrhenius || model == StressModel::kEyring ? 1 / stress : stress;
}

// The x axis of the model: a linear axis in 1/S labelled in S (Arrhenius,
// Eyring), a log axis of S (power law), a linear one of S (exponential).
Result<io::ChartAxis> StressAxis(StressModel model, double low, double high) {
  if (model == StressModel::kPower) {
    Result<io::ChartAxis> axis = io::LogTimeAxis(low, high);
    if (!axis) return axis;
    io::ChartAxis log_axis = std::move(*axis);
    log_axis.title = "Stres S (scara logaritmica)";
    return log_axis;
  }
  Result<io::ChartAxis> axis = io::LinearAxis(low, high);
  if (!axis) return axis;
  io::ChartAxis linear = std::move(*axis);
  if (model == StressModel::kExponential) {
    linear.title = "Stres S";
    return linear;
  }
  // The same ticks of S, placed at 1/S; the axis runs over 1/S.
  io::ChartAxis inverse;
  inverse.title = "Stres S (scara 1/S)";
  inverse.scale = io::AxisScale::kLinear;
  inverse.low = 0.98 / high;
  inverse.high = 1.02 / low;
  for (const io::AxisTick& tick : linear.ticks) {
    if (tick.value > 0 && 1 / tick.value >= inverse.low && 1 / tick.value <= inverse.high) {
      inverse.ticks.push_back({1 / tick.value, tick.label});
    }
  }
  return inverse;
}

std::string Figure(double value) { return io::TickLabel(value); }

// Texts joined in order (one buffer: gcc 12 warns wrongly on chains of +).
template <typename... Parts>
std::string Join(const Parts&... parts) {
  std::string text;
  (text += ... += parts);
  return text;
}

}  // namespace

Result<io::Chart> LifeStressChart(const analysis::AltFit& fit, std::span<const double> use_stresses,
                                  double confidence) {
  double low = fit.stresses.front().stress, high = low;
  for (const analysis::StressSummary& stress : fit.stresses) {
    low = std::min(low, stress.stress);
    high = std::max(high, stress.stress);
  }
  for (const double use : use_stresses) {
    low = std::min(low, use);
    high = std::max(high, use);
  }
  io::Chart chart;
  chart.title = "Viata in functie de stres";
  io::ChartCurve curve{"L(S) din model", {}};
  double life_low = INFINITY, life_high = 0;
  for (int step = 0; step <= kCurveSteps; ++step) {
    // Even steps on the axis's own scale.
    const double fraction = static_cast<double>(step) / kCurveSteps;
    const double stress = fit.model == StressModel::kPower ? low * std::pow(high / low, fraction)
                                                           : low + (high - low) * fraction;
    const analysis::BoundedValue life = analysis::LifeAtStress(fit, stress, confidence);
    const double x = AxisValue(fit.model, stress);
    curve.points.push_back({x, life.value});
    chart.band_lower.push_back({x, life.bounds.lower});
    chart.band_upper.push_back({x, life.bounds.upper});
    life_low = std::min(life_low, life.bounds.lower);
    life_high = std::max(life_high, life.bounds.upper);
  }
  for (const analysis::StressSummary& stress : fit.stresses) {
    if (!stress.own) continue;
    const double own_life = std::exp(stress.own->mu);
    chart.points.push_back({AxisValue(fit.model, stress.stress), own_life});
    life_low = std::min(life_low, own_life);
    life_high = std::max(life_high, own_life);
  }
  Result<io::ChartAxis> x = StressAxis(fit.model, low, high);
  if (!x) return x.refusal();
  Result<io::ChartAxis> y = io::LogTimeAxis(life_low, life_high);
  if (!y) return y.refusal();
  chart.x = std::move(*x);
  chart.y = std::move(*y);
  chart.y.title = "Viata L(S)";
  chart.fitted.push_back(std::move(curve));
  chart.points_label = "estimarea proprie a fiecarei trepte";
  chart.band_label = Join("limite Fisher ", Figure(100 * confidence), "%");
  for (const double use : use_stresses) {
    chart.notes.push_back(Join(
        "S = ", Figure(use), ": L = ", Figure(analysis::LifeAtStress(fit, use, confidence).value)));
  }
  return chart;
}

Result<io::Chart> StressPaperChart(const analysis::AltFit& fit,
                                   std::span<const analysis::StressGroup> groups) {
  io::Chart chart;
  chart.title = "Hartie Weibull: fiecare treapta de stres";
  double t_low = INFINITY, t_high = 0, f_low = 0.5, f_high = 0.5;
  for (const analysis::StressGroup& group : groups) {
    for (const analysis::PlotPoint& point :
         analysis::PlotPoints(group.sample, analysis::RankMethod::kBenard)) {
      chart.points.push_back({point.t, point.F});
      t_low = std::min(t_low, point.t);
      t_high = std::max(t_high, point.t);
      f_low = std::min(f_low, point.F);
      f_high = std::max(f_high, point.F);
    }
  }
  if (chart.points.empty()) return Refusal{"Nicio defectare de desenat pe hartie."};
  Result<io::ChartAxis> x = io::LogTimeAxis(t_low, t_high);
  if (!x) return x.refusal();
  chart.x = std::move(*x);
  chart.x.title = "Timp t";
  chart.y = io::FractionAxis(io::AxisScale::kWeibull, io::WeibullPercentLines(),
                             std::min(f_low, 0.01), std::max(f_high, 0.99));
  chart.y.title = "Probabilitatea de defectare F(t) [%]";
  const analysis::LogTimeFamily family = analysis::FamilyOf(fit.life);
  for (const analysis::StressGroup& group : groups) {
    const double log_life = std::log(analysis::LifeAtStress(fit, group.stress, 0.5).value);
    io::ChartCurve curve{Join("S = ", Figure(group.stress)), {}};
    for (int step = 0; step <= kCurveSteps; ++step) {
      const double t = chart.x.low * std::pow(chart.x.high / chart.x.low,
                                              static_cast<double>(step) / kCurveSteps);
      const double F = analysis::CdfInZ(family, (std::log(t) - log_life) / fit.sigma);
      if (F > chart.y.low && F < chart.y.high) curve.points.push_back({t, F});
    }
    chart.fitted.push_back(std::move(curve));
  }
  chart.points_label = "puncte (ranguri benard), toate treptele";
  return chart;
}

}  // namespace fiab::companion
