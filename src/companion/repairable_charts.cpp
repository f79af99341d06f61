/*
 * Turns a repairable-systems report into two charts. The mean cumulative function becomes three
 * step curves (estimate, lower and upper band) over linear axes, and the Crow-AMSAA chart sets
 * each system's running failure count beside the fitted power law on log axes. Both work out the
 * data's extent first, build the axes from it, and draw the curves last, because the curves run to
 * the axis ends and not just to the data. An axis that cannot be built ends the chart with that
 * refusal.
 */
#include "companion/repairable_charts.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "companion/table_rows.h"
#include "io/chart_axes.h"

namespace fiab::companion {
namespace {

// Points along the fitted line: straight on log-log axes, so a few do.
constexpr int kLineSteps = 64;

// A step curve through (t_k, value_k) from (0, 0): flat to each time, then up.
std::vector<io::ChartPoint> Steps(const std::vector<analysis::McfPoint>& points, double end,
                                  double (*value)(const analysis::McfPoint&)) {
  // With points (10, 0.5) and (20, 1) and end 25 the curve is (0,0), (10,0), (10,0.5), (20,0.5),
  // (20,1), (25,1): two entries for each point make the vertical rise.
  std::vector<io::ChartPoint> steps{{0, 0}};
  double level = 0;
  for (const analysis::McfPoint& point : points) {
    steps.push_back({point.t, level});
    level = value(point);
    steps.push_back({point.t, level});
  }
  steps.push_back({end, level});
  return steps;
}

}  // namespace

Result<io::Chart> McfChart(const RepairableReport& report) {
  // back() below needs at least one point; AnalyseRepairable refuses systems without failures
  // before a report exists.
  assert(!report.mcf.empty());
  io::Chart chart;
  chart.title = "Functia medie cumulata (Nelson)";
  double end = report.mcf.back().t;
  // Observation can go on after the last failure, so the time axis is stretched to the fit's end
  // when there is a fit.
  if (report.power_law) end = std::max(end, report.power_law->end);
  double top = 0;
  for (const analysis::McfPoint& point : report.mcf) {
    chart.points.push_back({point.t, point.mcf});
    // The height comes from the upper bounds, not the estimate, so that the band fits too.
    top = std::max(top, point.bounds.upper);
  }
  Result<io::ChartAxis> x = io::LinearAxis(0, end);
  if (!x) return x.refusal();
  // A zero or infinite top gives no usable range, so the axis then runs from 0 to 1.
  Result<io::ChartAxis> y = io::LinearAxis(0, top > 0 && std::isfinite(top) ? top : 1);
  if (!y) return y.refusal();
  chart.x = *x;
  chart.x.title = "Timp t";
  chart.y = *y;
  chart.y.title = "Numarul mediu cumulat de defectari pe sistem M(t)";
  chart.fitted.push_back(
      {"MCF (estimatorul lui Nelson)",
       Steps(report.mcf, chart.x.high, [](const analysis::McfPoint& p) { return p.mcf; })});
  chart.band_lower =
      Steps(report.mcf, chart.x.high, [](const analysis::McfPoint& p) { return p.bounds.lower; });
  chart.band_upper =
      Steps(report.mcf, chart.x.high, [](const analysis::McfPoint& p) { return p.bounds.upper; });
  chart.points_label = "MCF la fiecare moment de defectare";
  chart.band_label = Join("limite bilaterale C = ", Figure(report.confidence),
                          " (varianta lui Nelson, scara logaritmica)");
  chart.notes.push_back(Join(std::to_string(report.systems), " sisteme, ",
                             std::to_string(report.failures), " defectari"));
  return chart;
}

Result<io::Chart> CrowAmsaaChart(const RepairableReport& report,
                                 const std::vector<analysis::RepairableSystem>& systems) {
  if (!report.power_law)
    return Refusal{"Graficul Crow-AMSAA nu poate fi desenat: " + report.power_law.reason()};
  const analysis::PowerLawFit& fit = *report.power_law;
  io::Chart chart;
  chart.title = "Graficul Crow-AMSAA";
  // Starting at the fit's end, the minimum can only move down to the earliest failure; likewise
  // the highest count starts at 1.
  double first = fit.end;
  double most = 1;
  for (const analysis::RepairableSystem& system : systems) {
    for (std::size_t j = 0; j < system.failure_times.size(); ++j) {
      // Counting restarts for each system: failures at 5 and 12 give the points (5, 1) and (12,
      // 2). This relies on the failure times being in ascending order.
      const double count = static_cast<double>(j + 1);
      chart.points.push_back({system.failure_times[j], count});
      first = std::min(first, system.failure_times[j]);
      most = std::max(most, count);
    }
  }
  Result<io::ChartAxis> x = io::LogTimeAxis(first, fit.end);
  if (!x) return x.refusal();
  chart.x = *x;
  chart.x.title = "Timp t";
  // The expected counts are taken at the ends of the finished time axis, which may lie beyond the
  // data, so the count axis has room for the whole line.
  const double expected_high = fit.lambda * std::pow(chart.x.high, fit.beta);
  const double expected_low = fit.lambda * std::pow(chart.x.low, fit.beta);
  Result<io::ChartAxis> y =
      io::LogTimeAxis(std::min(1.0, expected_low), std::max(most, expected_high));
  if (!y) return y.refusal();
  chart.y = *y;
  chart.y.title = "Defectari cumulate N(t)";
  io::ChartCurve line{
      Join("lambda t^beta: beta = ", Figure(fit.beta), ", lambda = ", Figure(fit.lambda)), {}};
  for (int i = 0; i <= kLineSteps; ++i) {
    // Equal ratios between times are equal distances on a log axis: from 1 to 100, step 32 of 64
    // falls on 10.
    const double t =
        chart.x.low * std::pow(chart.x.high / chart.x.low, static_cast<double>(i) / kLineSteps);
    const double n = fit.lambda * std::pow(t, fit.beta);
    // Points off the count axis are left out, not clamped, since clamping would bend the straight
    // line.
    if (n >= chart.y.low && n <= chart.y.high) line.points.push_back({t, n});
  }
  chart.fitted.push_back(std::move(line));
  chart.points_label = "defectarile cumulate ale fiecarui sistem";
  chart.notes.push_back(Join(std::to_string(report.systems), " sisteme, ",
                             std::to_string(report.failures), " defectari; verosimilitate maxima"));
  return chart;
}

}  // namespace fiab::companion
