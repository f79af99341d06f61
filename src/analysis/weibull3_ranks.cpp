#include "analysis/weibull3_ranks.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/input_checks.h"
#include "analysis/math_policy.h"
#include "analysis/rank_regression.h"
#include "analysis/refusals.h"
#include "analysis/screening_sample.h"
#include "analysis/weibull3_location.h"
#include "analysis/weibull_distribution.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The points' y = ln(-ln(1 - F)) taken about their weighted mean once, and
// a reference offset for x: the weighted mean of t - first.
struct CentredPoints {
  std::span<const PlotPoint> points;
  double first;
  std::vector<double> dy;   // y - mean y
  std::size_t block_items;  // points to a block of a pass
  double weight = 0, dy_sum = 0, yy = 0, mean_offset = 0;
};

// Block by block on the threads.
CentredPoints CentrePoints(std::span<const PlotPoint> points, double first,
                           std::size_t block_items = kBlockItems) {
  CentredPoints centred{points, first, std::vector<double>(points.size()), block_items};
  struct Sums {
    double weight = 0, y = 0, offset = 0;
  };
  const Sums sums = ReduceBlocks(
      points.size(), Sums{},
      [&](std::size_t begin, std::size_t end) {
        Sums part;
        for (std::size_t i = begin; i < end; ++i) {
          centred.dy[i] = WeibullPlotY(points[i].F);
          part.weight += points[i].count;
          part.y += points[i].count * centred.dy[i];
          part.offset += points[i].count * (points[i].t - first);
        }
        return part;
      },
      [](Sums& total, const Sums& part) {
        total.weight += part.weight;
        total.y += part.y;
        total.offset += part.offset;
      });
  centred.weight = sums.weight;
  centred.mean_offset = sums.offset / sums.weight;
  const double mean_y = sums.y / sums.weight;
  struct CentredSums {
    double dy = 0, yy = 0;
  };
  const CentredSums centred_sums = ReduceBlocks(
      points.size(), CentredSums{},
      [&](std::size_t begin, std::size_t end) {
        CentredSums part;
        for (std::size_t i = begin; i < end; ++i) {
          centred.dy[i] -= mean_y;
          part.dy += points[i].count * centred.dy[i];
          part.yy += points[i].count * centred.dy[i] * centred.dy[i];
        }
        return part;
      },
      [](CentredSums& total, const CentredSums& part) {
        total.dy += part.dy;
        total.yy += part.yy;
      });
  centred.dy_sum = centred_sums.dy;
  centred.yy = centred_sums.yy;
  return centred;
}

// The weighted sums of one pass at one location: of a, b, c (x, x' and x''
// less their values at the reference), of each times dy, and of the
// products of pairs.
struct LocationSums {
  double a = 0, b = 0, c = 0, ay = 0, by = 0, cy = 0, aa = 0, ab = 0, bb = 0, ac = 0;
  void Add(const LocationSums& o) {
    a += o.a;
    b += o.b;
    c += o.c;
    ay += o.ay;
    by += o.by;
    cy += o.cy;
    aa += o.aa;
    ab += o.ab;
    bb += o.bb;
    ac += o.ac;
  }
};

// ln rho of the points at gamma = first - distance, with its derivatives in
// gamma. With x = ln(t - gamma): x' = -1 / (t - gamma), x'' = -x'^2; C_ab
// the centred weighted sum of products of a and b; then rho = C_xy /
// sqrt(C_xx C_yy), C_xy' = C_x'y, C_xy'' = C_x''y, C_xx' = 2 C_xx',
// C_xx'' = 2 (C_x'x' + C_xx''). One pass: x, x' and x'' are taken less
// their values at the reference z_c = (mean t - first) + distance, as
// differences that keep their digits (ln(z / z_c) = ln(1 + (t - first -
// mean) / z_c), and so on), so that a narrow spread of ln t far from 0,
// and x' and x'' nearly constant at a far gamma, lose nothing in the
// centring. Block by block on the threads.
LocationTerms LogCorrelation(const CentredPoints& centred, double distance) {
  const std::span<const PlotPoint> points = centred.points;
  const double reference = centred.mean_offset + distance, inverse_reference = 1 / reference;
  const LocationSums s = ReduceBlocks(
      points.size(), LocationSums{},
      [&](std::size_t begin, std::size_t end) {
        LocationSums part;
        // The logarithms first, in a loop of their own so that the calls
        // overlap, then the sums.
        constexpr std::size_t kChunk = 256;
        double log_ratio[kChunk];
        for (std::size_t chunk = begin; chunk < end; chunk += kChunk) {
          const std::size_t size = std::min(kChunk, end - chunk);
          for (std::size_t k = 0; k < size; ++k) {
            const double offset = (points[chunk + k].t - centred.first) - centred.mean_offset;
            // ln(z / z_c); the ratio itself where z is far below z_c.
            log_ratio[k] = offset > -0.5 * reference
                               ? math::Log1p(offset * inverse_reference)
                               : std::log(((points[chunk + k].t - centred.first) + distance) *
                                          inverse_reference);
          }
          for (std::size_t k = 0; k < size; ++k) {
            const std::size_t i = chunk + k;
            const double w = points[i].count, dy = centred.dy[i], a = log_ratio[k];
            const double offset = (points[i].t - centred.first) - centred.mean_offset;
            const double inverse_z = 1 / ((points[i].t - centred.first) + distance);
            // -1/z + 1/z_c and -1/z^2 + 1/z_c^2.
            const double b = offset * inverse_z * inverse_reference;
            const double c = b * (inverse_z + inverse_reference);
            part.a += w * a;
            part.b += w * b;
            part.c += w * c;
            part.ay += w * a * dy;
            part.by += w * b * dy;
            part.cy += w * c * dy;
            part.aa += w * a * a;
            part.ab += w * a * b;
            part.bb += w * b * b;
            part.ac += w * a * c;
          }
        }
        return part;
      },
      [](LocationSums& total, const LocationSums& part) { total.Add(part); }, centred.block_items);
  const double weight = centred.weight;
  const double mean_a = s.a / weight, mean_b = s.b / weight, mean_c = s.c / weight;
  const double xy = s.ay - mean_a * centred.dy_sum, xx = s.aa - weight * mean_a * mean_a;
  const double x1y = s.by - mean_b * centred.dy_sum, x2y = s.cy - mean_c * centred.dy_sum;
  const double xx1 = s.ab - weight * mean_a * mean_b, x1x1 = s.bb - weight * mean_b * mean_b;
  const double xx2 = s.ac - weight * mean_a * mean_c;
  if (!(xy > 0) || !(xx > 0) || !(centred.yy > 0)) return {kNaN, kNaN, kNaN};
  const double ratio = x1y / xy, b = 2 * xx1 / xx;
  return {std::log(xy) - 0.5 * std::log(xx) - 0.5 * std::log(centred.yy), ratio - 0.5 * b,
          x2y / xy - ratio * ratio - 0.5 * (2 * (x1x1 + xx2) / xx - b * b)};
}

// The first and last plotted times, and whether the points are in time
// order with how many distinct times; block by block on the threads.
struct TimeSpan {
  double first = std::numeric_limits<double>::infinity();
  double last = -std::numeric_limits<double>::infinity();
  bool in_order = true;
  std::size_t distinct = 0;
};

TimeSpan TimeSpanOf(std::span<const PlotPoint> points) {
  return ReduceBlocks(
      points.size(), TimeSpan{},
      [&](std::size_t begin, std::size_t end) {
        TimeSpan part;
        for (std::size_t i = begin; i < end; ++i) {
          part.first = std::min(part.first, points[i].t);
          part.last = std::max(part.last, points[i].t);
          if (i > 0 && points[i].t < points[i - 1].t) part.in_order = false;
          part.distinct += i == 0 || points[i].t != points[i - 1].t;
        }
        return part;
      },
      [](TimeSpan& total, const TimeSpan& part) {
        total.first = std::min(total.first, part.first);
        total.last = std::max(total.last, part.last);
        total.in_order = total.in_order && part.in_order;
        total.distinct += part.distinct;
      });
}

// A large plot thinned for the preview of rho: a plot of at least
// kScreenedFrom distinct times (and so of a sample of as many timed rows);
// nothing for a smaller one. The earliest points, whose x = ln(t - gamma)
// moves most with gamma and which bend the paper most near the first
// time, are kept as they are; of the others every k-th, about
// kScreeningRows of them, each counted as the points up to the next it
// stands for. Points out of time order are not thinned.
constexpr std::size_t kEarliestKept = 1024;

std::optional<std::vector<PlotPoint>> ThinnedPoints(std::span<const PlotPoint> points,
                                                    const TimeSpan& times) {
  if (!times.in_order || times.distinct < kScreenedFrom) return std::nullopt;
  const std::size_t stride = points.size() / kScreeningRows;
  const std::size_t later = (points.size() - kEarliestKept + stride - 1) / stride;
  std::vector<PlotPoint> thinned(kEarliestKept + later);
  std::copy(points.begin(), points.begin() + kEarliestKept, thinned.begin());
  ForEachBlock(
      later,
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k) {
          const std::size_t i = kEarliestKept + k * stride;
          std::uint64_t count = 0;
          for (std::size_t j = i; j < std::min(i + stride, points.size()); ++j) {
            count += points[j].count;
          }
          thinned[kEarliestKept + k] = {points[i].t, points[i].F,
                                        static_cast<std::uint32_t>(std::min<std::uint64_t>(
                                            count, std::numeric_limits<std::uint32_t>::max()))};
        }
      },
      kPreviewBlockItems);
  return thinned;
}

// The points at t - gamma, written block by block on the threads into
// memory not written before: for a large plot, first writing its pages is
// most of the cost, and so is shared out too.
class ShiftedPoints {
 public:
  ShiftedPoints(std::span<const PlotPoint> points, double first, double distance)
      : size_(points.size()),
        shifted_(std::allocator<PlotPoint>{}.allocate(size_), Release{size_}) {
    ForEachBlock(size_, [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) {
        std::construct_at(shifted_.get() + i, PlotPoint{(points[i].t - first) + distance,
                                                        points[i].F, points[i].count});
      }
    });
  }

  std::span<const PlotPoint> points() const { return {shifted_.get(), size_}; }

 private:
  struct Release {
    std::size_t size;
    void operator()(PlotPoint* shifted) const {
      std::allocator<PlotPoint>{}.deallocate(shifted, size);
    }
  };
  std::size_t size_;
  std::unique_ptr<PlotPoint, Release> shifted_;
};

}  // namespace

Result<Weibull3Line> FitWeibull3ByRanks(std::span<const PlotPoint> points, FitMethod method) {
  assert(method == FitMethod::kRry || method == FitMethod::kRrx);
  if (Status checked = CheckPlotPoints(points); !checked) return checked.refusal();
  const TimeSpan times = TimeSpanOf(points);
  if (points.empty() || times.first == times.last) return Refusal{kFewerThanTwoPlotTimes};
  const double first = times.first;
  const CentredPoints centred = CentrePoints(points, first);
  const auto correlation = [&](double distance) { return LogCorrelation(centred, distance); };
  // A large plot's scan is previewed on its thinned points, at the same
  // locations; rho and its slopes do not grow with the points.
  const std::optional<std::vector<PlotPoint>> thinned = ThinnedPoints(points, times);
  std::optional<CentredPoints> thinned_centred;
  std::optional<LocationPreview> preview;
  if (thinned) {
    thinned_centred = CentrePoints(*thinned, first, kPreviewBlockItems);
    preview = LocationPreview{
        [&](double distance) { return LogCorrelation(*thinned_centred, distance); }, 1};
  }
  const LocationMaximum top =
      MaximizeOverLocation(correlation, correlation, times.last - first, preview);
  if (top.end == LocationEnd::kNowhere) return Refusal{kPlotPointsNotRising};
  const double gamma = first - top.distance;
  if (top.end != LocationEnd::kInterior || top.search.stop != SearchStop::kConverged) {
    return RefusalAtEnd(
        top.end == LocationEnd::kFarBelow ? kWeibull3LineFarBelow : kWeibull3LineAtFirstTime,
        {{"gamma", gamma}});
  }
  const Result<RankRegressionFit> line =
      FitWeibullByRanks(ShiftedPoints(points, first, top.distance).points(), method);
  if (!line) return line.refusal();
  return Weibull3Line{{line->weibull.beta, line->weibull.eta, gamma}, line->rho};
}

}  // namespace fiab::analysis
