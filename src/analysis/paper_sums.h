#pragma once

#include <span>
#include <vector>

#include "analysis/parallel_blocks.h"
#include "analysis/plot_points.h"

namespace fiab::analysis {

// A plot point on a probability paper.
struct PaperPoint {
  double x, y;
};

// The points' means and centred sums of squares and products on a paper.
struct CentredSums {
  double count = 0;
  double mean_x = 0, mean_y = 0;
  double xx = 0, yy = 0, xy = 0;
};

// Adds the sums of a later run of points to those of an earlier one (the
// pairwise update of Chan, Golub and LeVeque, exact in real arithmetic).
inline void AddSums(CentredSums& total, const CentredSums& later) {
  if (later.count == 0) return;
  const double count = total.count + later.count;
  const double weight = total.count * later.count / count;
  const double dx = later.mean_x - total.mean_x;
  const double dy = later.mean_y - total.mean_y;
  total.mean_x += dx * later.count / count;
  total.mean_y += dy * later.count / count;
  total.xx += later.xx + dx * dx * weight;
  total.yy += later.yy + dy * dy * weight;
  total.xy += later.xy + dx * dy * weight;
  total.count = count;
}

// The centred sums of to_paper(point) over the points. Each block of points
// is mapped once, into a buffer of its thread, and summed about its own
// means in a second pass (for accuracy); the blocks' sums are then added
// in order.
template <typename ToPaper>
CentredSums SumOnPaper(std::span<const PlotPoint> points, ToPaper to_paper) {
  const std::vector<CentredSums> blocks =
      MapBlocks<CentredSums>(points.size(), [&](std::size_t begin, std::size_t end) {
        thread_local std::vector<PaperPoint> on_paper;
        on_paper.resize(end - begin);
        CentredSums sums;
        sums.count = static_cast<double>(end - begin);
        for (std::size_t i = begin; i < end; ++i) {
          on_paper[i - begin] = to_paper(points[i]);
          sums.mean_x += on_paper[i - begin].x;
          sums.mean_y += on_paper[i - begin].y;
        }
        sums.mean_x /= sums.count;
        sums.mean_y /= sums.count;
        for (const PaperPoint& point : on_paper) {
          const double dx = point.x - sums.mean_x;
          const double dy = point.y - sums.mean_y;
          sums.xx += dx * dx;
          sums.yy += dy * dy;
          sums.xy += dx * dy;
        }
        return sums;
      });
  CentredSums total;
  for (const CentredSums& block : blocks) AddSums(total, block);
  return total;
}

}  // namespace fiab::analysis
