#include "platform/raster_circle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fiab {
namespace {

// The midpoint algorithm walks the octant from the top of the circle, x = 0,
// y = r, while x <= y, and keeps y at column x + 1 as long as the midpoint
// (x + 1, y - 1/2) lies inside the circle. That makes y at column t the
// largest y with t*t + y*y - y < r*r, computed here directly so that a huge
// circle costs only the columns and rows on the screen. Returns -1 when no
// y >= 0 qualifies (t = r).
std::int64_t OctantY(std::int64_t t, std::int64_t radius) {
  const std::int64_t room = radius * radius - t * t;
  auto fits = [room](std::int64_t y) { return y * y - y < room; };
  auto y = static_cast<std::int64_t>(std::floor(0.5 + std::sqrt(static_cast<double>(room) + 0.25)));
  while (y >= 0 && !fits(y)) --y;
  while (fits(y + 1)) ++y;
  return y;
}

void PlotOctants(RasterCanvas& canvas, ScreenPoint centre, std::int64_t t, std::int64_t radius,
                 std::uint8_t colour) {
  const std::int64_t y = OctantY(t, radius);
  if (t > y) return;
  for (const std::int64_t sx : {-1, 1}) {
    for (const std::int64_t sy : {-1, 1}) {
      canvas.Plot(centre.x + sx * t, centre.y + sy * y, colour);
      canvas.Plot(centre.x + sx * y, centre.y + sy * t, colour);
    }
  }
}

}  // namespace

void DrawCircle(RasterCanvas& canvas, ScreenPoint centre, std::int64_t radius_px,
                std::uint8_t colour) {
  if (radius_px < 0) return;
  if (radius_px == 0) {
    canvas.Plot(centre.x, centre.y, colour);
    return;
  }
  // Every outline pixel is (centre.x +- t, ...) or (..., centre.y +- t) for its
  // octant's t, so visiting the visible columns and rows finds them all.
  const ScreenRect& clip = canvas.clip();
  const std::int64_t first_x = std::max(clip.x1, centre.x - radius_px);
  const std::int64_t last_x = std::min(clip.x2, centre.x + radius_px);
  for (std::int64_t x = first_x; x <= last_x; ++x) {
    PlotOctants(canvas, centre, std::abs(x - centre.x), radius_px, colour);
  }
  const std::int64_t first_y = std::max(clip.y1, centre.y - radius_px);
  const std::int64_t last_y = std::min(clip.y2, centre.y + radius_px);
  for (std::int64_t y = first_y; y <= last_y; ++y) {
    PlotOctants(canvas, centre, std::abs(y - centre.y), radius_px, colour);
  }
}

}  // namespace fiab
