/*
 * Builds the rows that store a chart's choices into a PlotOptions and checks the one pairing that
 * involves two of them. CheckPaperKind belongs after all takes have run, because --paper may come
 * before --kind on the line.
 */
#include "companion/plot_chart_rows.h"

#include "companion/option_rows.h"

namespace fiab::companion {

std::vector<Option> PlotChartRows(PlotOptions& plot) {
  return {
      ChoiceRow("--kind", kChartKinds, plot.kind,
                "weibull (implicit), paper (hartia din --paper), pp, qq, F, R, f, z, "
                "survival, H; mcf, crow-amsaa: sisteme reparabile; life-stress: cu --model"),
      ChoiceRow("--paper", kPapers, plot.paper,
                "hartia de probabilitate a lui --kind paper (implicit a distributiei "
                "estimate)"),
      ValueRow("--bandwidth", "B", plot.bandwidth, ParseTimeOption,
               "latimea de banda a lui z(t) netezit (implicit regula lui Silverman)"),
  };
}

Status CheckPaperKind(const PlotOptions& plot) {
  // Without --paper every kind passes, including the paper kind itself.
  if (plot.paper && plot.kind != ChartKind::kPaper) {
    return Refusal{"--paper se da numai cu --kind paper"};
  }
  return {};
}

}  // namespace fiab::companion
