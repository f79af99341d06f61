#include "companion/location_shifted_paper.h"

#include <cstdio>
#include <variant>

namespace fiab::companion {

std::optional<LocationShift> ShiftByLocation(const AnalysisReport& report,
                                             const std::optional<ConfidenceBand>& band) {
  if (report.fits.size() != 1) return std::nullopt;
  const auto* fitted = std::get_if<analysis::Weibull3Parameters>(&report.fits.front().fitted);
  if (!fitted) return std::nullopt;
  const double gamma = fitted->gamma;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.6g", gamma);  // as the legend shows it
  LocationShift shift{report, std::nullopt, std::string("Timp t - gamma (gamma = ") + shown + ")"};
  for (analysis::PlotPoint& point : shift.report.points) point.t -= gamma;
  shift.report.fits.front().fitted = analysis::WeibullParameters{fitted->beta, fitted->eta};
  if (band) {
    shift.band =
        ConfidenceBand{[at = band->at, gamma](double x) { return at(x + gamma); }, band->label};
  }
  return shift;
}

}  // namespace fiab::companion
