#include "analysis/plot_correlation.h"

#include <cassert>
#include <cmath>

#include "analysis/paper_line.h"
#include "analysis/weibull3_ranks.h"

namespace fiab::analysis {

std::optional<double> PlotCorrelation(std::span<const PlotPoint> points,
                                      Distribution distribution) {
  assert(distribution != Distribution::kAll);
  // Weibull3's paper is the Weibull paper of t - gamma, with the gamma that
  // puts the points most nearly on a line.
  if (distribution == Distribution::kWeibull3) {
    const Result<Weibull3Line> line = FitWeibull3ByRanks(points, FitMethod::kRry);
    if (!line) return std::nullopt;
    return line->rho;
  }
  const std::optional<PaperAxes> paper = PaperAxesOf(distribution);
  if (!paper) return std::nullopt;
  const CentredSums sums = PaperSums(points, *paper);
  if (!(sums.xx > 0.0) || !(sums.yy > 0.0)) return std::nullopt;
  return sums.xy / std::sqrt(sums.xx * sums.yy);
}

}  // namespace fiab::analysis
