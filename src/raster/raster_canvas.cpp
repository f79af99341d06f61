/*
 * Clips pixel writes to a rectangle before they reach the framebuffer, whose Set only asserts its
 * bounds, and rounds quotients for scaling.
 */
#include "raster/raster_canvas.h"

#include <algorithm>
#include <cassert>

namespace fiab {

ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
  return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

RasterCanvas::RasterCanvas(Framebuffer& framebuffer, const ScreenRect& clip)
    : framebuffer_(framebuffer), clip_(clip) {
  // An empty clip may have corners off the screen, since no point lies in it and nothing gets
  // written.
  assert(clip.x1 > clip.x2 || clip.y1 > clip.y2 ||
         (framebuffer.Contains(static_cast<int>(clip.x1), static_cast<int>(clip.y1)) &&
          framebuffer.Contains(static_cast<int>(clip.x2), static_cast<int>(clip.y2))));
}

void RasterCanvas::Plot(std::int64_t x, std::int64_t y, std::uint8_t colour) {
  if (clip_.Contains(x, y)) framebuffer_.Set(static_cast<int>(x), static_cast<int>(y), colour);
}

void RasterCanvas::FillSolid(const ScreenRect& rect, std::uint8_t colour) {
  // Clipping first keeps a huge rectangle from costing more than its visible pixels.
  const ScreenRect visible = Intersection(rect, clip_);
  for (std::int64_t y = visible.y1; y <= visible.y2; ++y) {
    for (std::int64_t x = visible.x1; x <= visible.x2; ++x) {
      framebuffer_.Set(static_cast<int>(x), static_cast<int>(y), colour);
    }
  }
}

std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b) {
  assert(b > 0);
  const std::int64_t twice = 2 * a + b;
  const std::int64_t divisor = 2 * b;
  std::int64_t quotient = twice / divisor;
  // For -5 / 3, twice is -7 and divisor 6: division truncates to -1, and the step down gives -2,
  // the nearest integer.
  if (twice % divisor != 0 && twice < 0) --quotient;  // floor, not truncation
  return quotient;
}

}  // namespace fiab
