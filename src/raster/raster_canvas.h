#pragma once

#include <cstdint>

#include "raster/framebuffer.h"

namespace fiab {

// Screen coordinates, 64 bits wide so that a drawing window's offset, a bar's
// depth or a text's extent added to any int coordinate cannot overflow.
struct ScreenPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// A rectangle of screen pixels, edges included.
struct ScreenRect {
  std::int64_t x1 = 0;
  std::int64_t y1 = 0;
  std::int64_t x2 = -1;
  std::int64_t y2 = -1;

  bool Contains(std::int64_t x, std::int64_t y) const {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
  }
};

// The part of `a` that also lies in `b` (empty when x1 > x2 or y1 > y2).
ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b);

// A framebuffer seen through a clip rectangle that lies on the screen.
// Plotting outside the clip rectangle does nothing, so drawing code plots
// freely once it has bounded its loops by clip().
class RasterCanvas {
 public:
  RasterCanvas(Framebuffer& framebuffer, const ScreenRect& clip);

  const ScreenRect& clip() const { return clip_; }
  void Plot(std::int64_t x, std::int64_t y, std::uint8_t colour);
  // Sets every pixel of the rectangle that lies in the clip rectangle.
  void FillSolid(const ScreenRect& rect, std::uint8_t colour);

 private:
  Framebuffer& framebuffer_;
  ScreenRect clip_;
};

// a / b rounded to the nearest integer, halves upwards; b > 0. Rounding the
// same way on both sides of zero keeps scaled shapes the same wherever they
// stand.
std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b);

}  // namespace fiab
