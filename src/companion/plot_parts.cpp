#include "companion/plot_parts.h"

namespace fiab::companion {

std::optional<ConfidenceBand> PlotBand(const AnalysisReport& report, const io::Input& input,
                                       double confidence) {
  if (report.fits.size() != 1) return std::nullopt;
  return BandOf(report.fits.front(), input.sample, confidence);
}

std::vector<std::string> PlotNotes(const AnalysisReport& report,
                                   const analysis::AnalysisRequest& request,
                                   const io::Input& input, const std::string& input_name) {
  std::vector<std::string> notes = FitNotes(report, request);
  notes.push_back(input_name);
  if (input.lot_sample) notes.push_back(io::DescribeTestEnd(*input.lot_sample));
  return notes;
}

}  // namespace fiab::companion
