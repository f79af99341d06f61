#include "companion/alt_charts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/alt_bounds.h"
#include "analysis/analysis_request.h"
#include "analysis/plot_points.h"
#include "companion/probability_papers.h"
#include "companion/table_rows.h"
#include "io/chart_axes.h"
#include "io/fraction_scale.h"

namespace fiab::companion {
namespace {

using analysis::AltLife;
using analysis::StressModel;

constexpr int kCurveSteps = 120;
// The fractions failed a paper shows at least.
constexpr double kFirstFraction = 0.01;
constexpr double kLastFraction = 0.99;
// The share of a linear stress axis's span left beyond each end.
constexpr double kStressMargin = 0.04;

// Where a stress stands on the chart's x axis.
double AxisValue(StressModel model, double stress) {
  return model == StressModel::kArrhenius || model == StressModel::kEyring ? 1 / stress : stress;
}

// The step of 1, 2 or 5 times a power of ten next below `step` (one of them).
double FinerStep(double step) {
  const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double leading = step / power;
  return leading > 4 ? 2 * power : leading > 1.5 ? power : power / 2;
}

// The x axis of the model: a linear axis in 1/S labelled in S (Arrhenius,
// Eyring), a log axis of S (power law), a linear one of S (exponential);
// labels that would run into each other (S crowds where 1/S is small) are
// left out, their grid lines kept.
Result<io::ChartAxis> StressAxis(StressModel model, double low, double high) {
  Result<io::ChartAxis> axis =
      model == StressModel::kPower ? io::LogTimeAxis(low, high) : io::LinearAxis(low, high);
  if (!axis) return axis;
  io::ChartAxis stress = std::move(*axis);
  switch (model) {
    case StressModel::kPower:
      stress.title = "Stres S (scara logaritmica)";
      break;
    case StressModel::kExponential:
      // Ends a little beyond the stresses, so that no point sits on an edge.
      stress.title = "Stres S";
      stress.low = low - kStressMargin * (high - low);
      stress.high = high + kStressMargin * (high - low);
      std::erase_if(stress.ticks, [&stress](const io::AxisTick& tick) {
        return tick.value < stress.low || tick.value > stress.high;
      });
      break;
    case StressModel::kArrhenius:
    case StressModel::kEyring: {
      // Ticks of S at the steps of a linear axis of S, placed at 1/S; the
      // axis runs over 1/S. Even steps of S stand apart on 1/S as 1/S^2:
      // over more than a factor of two in S, the next finer step of 1, 2 or
      // 5 leaves no wide gap toward low S (SpaceOutLabels thins the labels
      // where they crowd).
      io::ChartAxis inverse;
      inverse.title =
          model == StressModel::kArrhenius ? "Stres S [K] (scara 1/S)" : "Stres S (scara 1/S)";
      inverse.scale = io::AxisScale::kLinear;
      inverse.low = 0.98 / high;
      inverse.high = 1.02 / low;
      const double coarse = stress.ticks[1].value - stress.ticks[0].value;
      const double step = high > 2 * low ? FinerStep(coarse) : coarse;
      const double first = std::ceil(1 / inverse.high / step);
      for (double i = first; i * step * inverse.low <= 1; ++i) {
        const double s = i * step;
        if (s > 0) inverse.ticks.insert(inverse.ticks.begin(), {1 / s, io::TickLabel(s)});
      }
      stress = std::move(inverse);
      break;
    }
  }
  io::SpaceOutLabels(stress);
  return stress;
}

// In the order the enums declare their values.
const char* ModelText(StressModel model) {
  static constexpr const char* kTexts[] = {
      "Arrhenius: L = exp(a + b/S)",
      "Eyring: L = exp(a + b/S) / S",
      "putere inversa: L = exp(a + b ln S)",
      "exponential: L = exp(a + b S)",
  };
  return kTexts[static_cast<int>(model)];
}
const char* LifeText(AltLife life) {
  static constexpr const char* kTexts[] = {
      "viata Weibull (L = eta)",
      "viata lognormala (L = e^mu)",
      "viata exponentiala (L = theta)",
  };
  return kTexts[static_cast<int>(life)];
}

// The legend's notes on the fit: the model, the life, the method and the
// estimates.
std::vector<std::string> FitNotes(const analysis::AltFit& fit) {
  std::vector<std::string> notes{ModelText(fit.model), LifeText(fit.life),
                                 "verosimilitate maxima (mle)", Join("a = ", LegendFigure(fit.a)),
                                 Join("b = ", LegendFigure(fit.b))};
  if (fit.life == AltLife::kWeibull) notes.push_back(Join("beta comun = ", LegendFigure(1 / fit.sigma)));
  if (fit.life == AltLife::kLognormal) notes.push_back(Join("sigma comun = ", LegendFigure(fit.sigma)));
  if (fit.model == StressModel::kArrhenius) {
    notes.push_back(Join("Ea = ", LegendFigure(fit.b * analysis::kBoltzmannEv), " eV"));
  }
  return notes;
}

// The paper on which the life's F(t) is a straight line, and the chart's
// title (short: the stress lines' legend takes its room).
struct LifePaper {
  Paper paper;
  const char* title;
};
LifePaper PaperOfLife(AltLife life) {
  switch (life) {
    case AltLife::kLognormal:
      return {Paper::kLognormal, "Hartie lognormala: fiecare treapta de stres"};
    case AltLife::kExponential:
      return {Paper::kExponential, "Hartie exponentiala: fiecare treapta de stres"};
    case AltLife::kWeibull:
      break;
  }
  return {Paper::kWeibull, "Hartie Weibull: fiecare treapta de stres"};
}

// The model's F(t) at one stress on the paper, as its straight line from
// edge to edge of the plot: between the fractions at the ends of the F
// axis, or where it leaves the time axis first.
std::vector<io::ChartPoint> StressLine(const analysis::AltFit& fit, double stress,
                                       const io::Chart& chart) {
  const analysis::LogTimeFamily family = analysis::FamilyOf(fit.life);
  const double log_life = std::log(analysis::LifeAtStress(fit, stress, 0.5).value);
  const auto fraction_at = [&](double t) {
    return analysis::CdfInZ(family, (std::log(t) - log_life) / fit.sigma);
  };
  const io::AxisScale scale = chart.y.scale;
  const double first = io::FractionCoordinate(
      scale, chart.x.low > 0 ? std::max(chart.y.low, fraction_at(chart.x.low)) : chart.y.low);
  const double last =
      io::FractionCoordinate(scale, std::min(chart.y.high, fraction_at(chart.x.high)));
  std::vector<io::ChartPoint> line;
  if (!(first < last)) return line;
  for (int step = 0; step <= kCurveSteps; ++step) {
    const double F = io::FractionAtCoordinate(
        scale, first + (last - first) * static_cast<double>(step) / kCurveSteps);
    line.push_back({std::exp(log_life + fit.sigma * analysis::QuantileInZ(family, F)), F});
  }
  return line;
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
  chart.band_label = Join("limite Fisher ", io::TickLabel(100 * confidence), " %");
  chart.notes = FitNotes(fit);
  for (const double use : use_stresses) {
    const analysis::BoundedValue life = analysis::LifeAtStress(fit, use, confidence);
    chart.notes.push_back(Join("S = ", LegendFigure(use), ": L = ", LegendFigure(life.value), " [",
                               LegendFigure(life.bounds.lower), "; ", LegendFigure(life.bounds.upper), "]"));
  }
  return chart;
}

Result<io::Chart> StressPaperChart(const analysis::AltFit& fit,
                                   std::span<const analysis::StressGroup> groups) {
  const LifePaper life_paper = PaperOfLife(fit.life);
  const ProbabilityPaper& paper = PaperOf(life_paper.paper);
  io::Chart chart;
  chart.title = life_paper.title;
  double f_low = kFirstFraction, f_high = kLastFraction;
  std::vector<io::ChartCurve> lines;
  for (const analysis::StressGroup& group : groups) {
    io::ChartCurve line{Join("S = ", LegendFigure(group.stress)), {}};
    for (const analysis::PlotPoint& point :
         analysis::PlotPoints(group.sample, analysis::RankMethod::kBenard)) {
      line.marks.push_back({point.t, point.F});
      f_low = std::min(f_low, point.F);
      f_high = std::max(f_high, point.F);
    }
    if (line.marks.empty()) line.label += " (fara defectari)";
    lines.push_back(std::move(line));
  }
  chart.y = io::FractionAxis(paper.fraction_scale, paper.percent_lines(), f_low, f_high);
  chart.y.title = "Probabilitatea de defectare F(t) [%]";
  // The time axis holds the points and where each stress's line enters the
  // paper, so that a stress without failures shows its line too.
  const analysis::LogTimeFamily family = analysis::FamilyOf(fit.life);
  double t_low = INFINITY, t_high = 0;
  const auto cover = [&t_low, &t_high](double t) {
    t_low = std::min(t_low, t);
    t_high = std::max(t_high, t);
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double life = analysis::LifeAtStress(fit, groups[i].stress, 0.5).value;
    cover(life * std::exp(fit.sigma * analysis::QuantileInZ(family, chart.y.low)));
    for (const io::ChartPoint& mark : lines[i].marks) cover(mark.x);
  }
  Result<io::ChartAxis> x = paper.time_scale == io::AxisScale::kLog ? io::LogTimeAxis(t_low, t_high)
                                                                    : io::LinearAxis(0, t_high);
  if (!x) return x.refusal();
  chart.x = std::move(*x);
  chart.x.title = "Timp t";
  io::SpaceOutLabels(chart.x);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].points = StressLine(fit, groups[i].stress, chart);
    chart.fitted.push_back(std::move(lines[i]));
  }
  chart.notes = FitNotes(fit);
  chart.notes.push_back("puncte: ranguri benard, in culoarea treptei");
  return chart;
}

}  // namespace fiab::companion
