/*
 * Builds the P-P and Q-Q charts in one pass over the fits: FittedAt turns each plot point into a
 * mark, the largest time seen sets the Q-Q range, and the single axis made from it serves both
 * directions. The 1:1 line is added after the axis because it runs from one end of it to the
 * other.
 */
#include "companion/fit_check_charts.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "analysis/lifetime_distribution.h"
#include "companion/analyze_names.h"
#include "companion/plotted_fit.h"
#include "io/chart_axes.h"

namespace fiab::companion {
namespace {

// A qq plot's axes reach this factor beyond its largest time, so that no
// mark sits on the plot's edge.
constexpr double kQuantileRoom = 1.05;

// The fitted value a check plots for a point: F at its time, or the time
// at its F.
double FittedAt(ChartKind kind, const analysis::LifetimeDistribution& fitted,
                const analysis::PlotPoint& point) {
  return kind == ChartKind::kProbabilityPlot ? analysis::FailedFraction(fitted, point.t)
                                             : analysis::Quantile(fitted, point.F);
}

}  // namespace

Result<io::Chart> FitCheckChart(ChartKind kind, const AnalysisReport& report,
                                const analysis::AnalysisRequest& request,
                                std::vector<std::string> notes) {
  // With assertions compiled out, a kind other than these two would be drawn as a Q-Q plot.
  assert(kind == ChartKind::kProbabilityPlot || kind == ChartKind::kQuantilePlot);
  const bool probabilities = kind == ChartKind::kProbabilityPlot;
  const std::string ranks = std::string("ranguri ") + RanksName(request.ranks);
  io::Chart chart;
  double high = probabilities ? 1 : 0;
  for (const FitReport& fit : report.fits) {
    io::ChartCurve marks{FitLabel(fit), {}, io::CurveStyle::kMarks};
    for (const analysis::PlotPoint& point : report.points) {
      const double fitted = FittedAt(kind, fit.fitted, point);
      // A fitted value that is infinite or NaN gets no mark and never reaches `high`, so a fit can
      // have fewer marks than there are points.
      if (!std::isfinite(fitted)) continue;
      // The data's value goes across and the fit's goes up, so a mark above the 1:1 line means the
      // fit gives the larger value.
      marks.points.push_back({probabilities ? point.F : point.t, fitted});
      if (!probabilities) high = std::max({high, point.t, fitted});
    }
    chart.fitted.push_back(std::move(marks));
  }
  // For a largest time of 200, observed or fitted, the Q-Q axis is asked to reach 210.
  Result<io::ChartAxis> axis = io::LinearAxis(0, probabilities ? 1 : kQuantileRoom * high);
  if (!axis) {
    return Refusal{std::string("Graficul nu poate fi desenat: ") +
                   (probabilities ? "axa F" : "axa timpului") + ": " + axis.reason() + "."};
  }
  chart.x = *axis;
  // The copy into x has to come before this move, which empties `axis`. The titles differ, so they
  // are set afterwards.
  chart.y = *std::move(axis);
  chart.fitted.push_back({"dreapta 1:1",
                          {{chart.x.low, chart.x.low}, {chart.x.high, chart.x.high}},
                          io::CurveStyle::kReference});
  if (probabilities) {
    chart.title = "Grafic probabilitate-probabilitate (P-P)";
    chart.x.title = "F(t) neparametric, " + ranks;
    chart.y.title = "F(t) dupa estimare";
  } else {
    chart.title = "Grafic cuantila-cuantila (Q-Q)";
    chart.x.title = "Timpul observat t";
    chart.y.title = "Cuantila estimarii la F(t) neparametric";
  }
  chart.notes = std::move(notes);
  return chart;
}

}  // namespace fiab::companion
