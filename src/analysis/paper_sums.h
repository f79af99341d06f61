#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "base/parallel_blocks.h"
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

// The centred sums of to_paper(point) over the points, each weighed by its
// count (a weight of 1 changes no bit of a sum). Each run of 512 points is
// mapped once, into a buffer on the stack, and summed about its own means
// in a second pass (for accuracy); the runs' sums are then added in order,
// block by block and then over the blocks.
template <typename ToPaper>
CentredSums SumOnPaper(std::span<const PlotPoint> points, ToPaper to_paper) {
  constexpr std::size_t kRunPoints = 512;
  const std::vector<CentredSums> blocks =
      MapBlocks<CentredSums>(points.size(), [&](std::size_t begin, std::size_t end) {
        CentredSums block;
        for (std::size_t start = begin; start < end; start += kRunPoints) {
          const std::size_t count = std::min(kRunPoints, end - start);
          PaperPoint on_paper[kRunPoints];
          CentredSums run;
          for (std::size_t i = 0; i < count; ++i) {
            const double weight = points[start + i].count;
            on_paper[i] = to_paper(points[start + i]);
            run.count += weight;
            run.mean_x += weight * on_paper[i].x;
            run.mean_y += weight * on_paper[i].y;
          }
          run.mean_x /= run.count;
          run.mean_y /= run.count;
          for (std::size_t i = 0; i < count; ++i) {
            const double weight = points[start + i].count;
            const double dx = on_paper[i].x - run.mean_x;
            const double dy = on_paper[i].y - run.mean_y;
            run.xx += weight * dx * dx;
            run.yy += weight * dy * dy;
            run.xy += weight * dx * dy;
          }
          AddSums(block, run);
        }
        return block;
      });
  CentredSums total;
  for (const CentredSums& block : blocks) AddSums(total, block);
  return total;
}

}  // namespace fiab::analysis
