#include "raster/raster_ellipse.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace fiab {
namespace {

// Squares of radii times squares of coordinates need more than 64 bits.
__extension__ using Wide = __int128;

// The midpoint algorithm steps along one axis and keeps the coordinate across
// it while the midpoint half a pixel further in lies inside the ellipse, so
// the pixel `along` steps from the centre is the curve rounded: the largest
// u >= 0 with u - 1/2 < radius_across * sqrt(1 - (along / radius_along)^2).
// For u >= 1 that is radius_along^2 (2u - 1)^2 < 4 radius_across^2
// (radius_along^2 - along^2) in exact integers; u = 0 always qualifies.
// Computed directly so that a huge ellipse costs only the columns and rows on
// the screen. Taking the pixel of every column and of every row keeps the
// outline closed both where it is flat and where it is steep; with equal
// radii these are the midpoint circle's eight octants.
std::int64_t OutlineAcross(std::int64_t along, std::int64_t radius_along,
                           std::int64_t radius_across) {
  assert(along >= 0 && along <= radius_along);
  const Wide along_squared = Wide{radius_along} * radius_along;
  const Wide room = 4 * Wide{radius_across} * radius_across * (along_squared - Wide{along} * along);
  auto fits = [&](std::int64_t u) {
    const Wide twice = 2 * Wide{u} - 1;
    return twice < 0 || along_squared * twice * twice < room;
  };
  const double share = static_cast<double>(along) / static_cast<double>(radius_along);
  auto u = static_cast<std::int64_t>(std::floor(
      0.5 + static_cast<double>(radius_across) * std::sqrt(std::max(0.0, 1.0 - share * share))));
  while (u > 0 && !fits(u)) --u;
  while (fits(u + 1)) ++u;
  return u;
}

enum class Axis { kColumns, kRows };

// Plots the outline pixels that lie `offset` columns or rows from the centre,
// in all four quadrants.
void PlotAt(RasterCanvas& canvas, ScreenPoint centre, std::int64_t offset, Axis axis,
            std::int64_t radius_x_px, std::int64_t radius_y_px, std::uint8_t colour) {
  const bool columns = axis == Axis::kColumns;
  const std::int64_t across = columns ? OutlineAcross(offset, radius_x_px, radius_y_px)
                                      : OutlineAcross(offset, radius_y_px, radius_x_px);
  const std::int64_t dx = columns ? offset : across;
  const std::int64_t dy = columns ? across : offset;
  for (const std::int64_t sx : {-1, 1}) {
    for (const std::int64_t sy : {-1, 1}) {
      canvas.Plot(centre.x + sx * dx, centre.y + sy * dy, colour);
    }
  }
}

}  // namespace

void DrawEllipse(RasterCanvas& canvas, ScreenPoint centre, std::int64_t radius_x_px,
                 std::int64_t radius_y_px, std::uint8_t colour) {
  if (radius_x_px < 0 || radius_y_px < 0) return;
  assert(radius_x_px <= kMaxEllipseRadius_px && radius_y_px <= kMaxEllipseRadius_px);
  if (radius_x_px == 0 || radius_y_px == 0) {
    canvas.FillSolid({centre.x - radius_x_px, centre.y - radius_y_px, centre.x + radius_x_px,
                      centre.y + radius_y_px},
                     colour);
    return;
  }
  // Every outline pixel is its column's or its row's, so visiting the visible
  // columns and rows finds them all.
  const ScreenRect& clip = canvas.clip();
  const std::int64_t first_x = std::max(clip.x1, centre.x - radius_x_px);
  const std::int64_t last_x = std::min(clip.x2, centre.x + radius_x_px);
  for (std::int64_t x = first_x; x <= last_x; ++x) {
    PlotAt(canvas, centre, std::abs(x - centre.x), Axis::kColumns, radius_x_px, radius_y_px,
           colour);
  }
  const std::int64_t first_y = std::max(clip.y1, centre.y - radius_y_px);
  const std::int64_t last_y = std::min(clip.y2, centre.y + radius_y_px);
  for (std::int64_t y = first_y; y <= last_y; ++y) {
    PlotAt(canvas, centre, std::abs(y - centre.y), Axis::kRows, radius_x_px, radius_y_px, colour);
  }
}

}  // namespace fiab
