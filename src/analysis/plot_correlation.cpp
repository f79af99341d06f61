#include "analysis/plot_correlation.h"

#include <cassert>
#include <cmath>

#include "analysis/paper_line.h"

namespace fiab::analysis {

std::optional<double> PlotCorrelation(std::span<const PlotPoint> points,
                                      Distribution distribution) {
  assert(distribution != Distribution::kAll);
  const std::optional<PaperAxes> paper = PaperAxesOf(distribution);
  if (!paper) return std::nullopt;
  const CentredSums sums = PaperSums(points, *paper);
  if (!(sums.xx > 0.0) || !(sums.yy > 0.0)) return std::nullopt;
  return sums.xy / std::sqrt(sums.xx * sums.yy);
}

}  // namespace fiab::analysis
