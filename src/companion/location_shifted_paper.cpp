/*
 * Redraws a lone three-parameter Weibull fit on the axis of t - gamma, working on a copy so that
 * the caller's report stays as it was.
 */
#include "companion/location_shifted_paper.h"
#include "companion/table_rows.h"

#include <variant>

namespace fiab::companion {

std::optional<LocationShift> ShiftByLocation(const AnalysisReport& report,
                                             const std::optional<ConfidenceBand>& band) {
  if (report.fits.size() != 1) return std::nullopt;
  const auto* fitted = std::get_if<analysis::Weibull3Parameters>(&report.fits.front().fitted);
  if (!fitted) return std::nullopt;
  const double gamma = fitted->gamma;
  LocationShift shift{report, std::nullopt,
                      Join("Timp t - gamma (gamma = ", LegendFigure(gamma), ")")};
  for (analysis::PlotPoint& point : shift.report.points) point.t -= gamma;
  shift.report.fits.front().fitted = analysis::WeibullParameters{fitted->beta, fitted->eta};
  if (band) {
    // The new band adds gamma back before asking the old one: with gamma 100, x = 50 reads the
    // band at t = 150.
    shift.band =
        ConfidenceBand{[at = band->at, gamma](double x) { return at(x + gamma); }, band->label};
  }
  return shift;
}

}  // namespace fiab::companion
