/*
 * Runs the Weibull screen from opening to closing: the fitted F as a curve and the mean-rank F as
 * circles over the failure times, then the labels, then a wait for a key.
 */
#include "charts/chart_kinds.h"
#include "charts/chart_labels.h"
#include "charts/plot_scaling.h"
#include "charts/result_charts.h"
#include "platform/graphics_screen.h"

namespace fiab {

void ShowWeibullChart(Machine& machine, const WeibullFit& fit, const TestLot& lot) {
  OpenMediumResScreen(machine);
  GraphicsDevice& g = machine.graphics;
  g.SetColour(3);
  g.SetTextStyle(Font::kBitmap, TextDirection::kHorizontal, 1);
  const Abscissae times = WidenedAbscissae(lot.FailureTimes);
  WeibullChart(g, 5, 5, 314, 174, fit.FittedF, fit.MeanRankF, times, lot.FailureCount);

  // The chart leaves its own rectangle as the drawing window: these places
  // are relative to (5, 5).
  g.SetTextJustify(HorizontalJustify::kLeft, VerticalJustify::kMiddle);
  // Row 183 is screen row 188, below the chart's bottom edge at 174; it shows because the window
  // does not clip.
  g.OutTextXY(10, 183, "Functia de nonfiabilitate F(t)");
  g.OutTextXY(10, 5, "MaxF=" + MaximumText(fit.MaxEmpiricalF, MaximumForm::kFixed));
  g.SetTextJustify(HorizontalJustify::kRight, VerticalJustify::kMiddle);
  g.OutTextXY(310, 160, "tmax=" + TmaxText(times, lot.FailureCount));

  machine.console.WaitForAnyKey();
  CloseGraphicsScreen(machine);
}

}  // namespace fiab
