#include "platform/raster_line.h"

#include <algorithm>
#include <cstdlib>

namespace fiab {
namespace {

// Products of two coordinate differences need more than 64 bits.
__extension__ using Wide = __int128;

// The minor-axis coordinate of the Bresenham line at `major` along its major
// axis: the offset from the start is the exact one rounded, halves away from
// the start, which is what stepping with the usual error term gives. Computed
// directly so that only the visible part of a long line is walked.
std::int64_t MinorAt(std::int64_t major_start, std::int64_t minor_start, std::int64_t major_delta,
                     std::int64_t minor_delta, std::int64_t major) {
  if (major_delta == 0) return minor_start;
  const Wide steps = std::abs(major - major_start);
  const Wide run = std::abs(major_delta);
  const Wide rise = std::abs(minor_delta);
  const auto offset = static_cast<std::int64_t>((steps * 2 * rise + run) / (2 * run));
  return minor_delta < 0 ? minor_start - offset : minor_start + offset;
}

}  // namespace

void DrawLine(RasterCanvas& canvas, ScreenPoint a, ScreenPoint b, LineThickness thickness,
              std::uint8_t colour) {
  const std::int64_t dx = b.x - a.x;
  const std::int64_t dy = b.y - a.y;
  const bool thick = thickness == LineThickness::kThick;
  const ScreenRect& clip = canvas.clip();
  if (std::abs(dx) >= std::abs(dy)) {
    const std::int64_t first = std::max(std::min(a.x, b.x), clip.x1);
    const std::int64_t last = std::min(std::max(a.x, b.x), clip.x2);
    for (std::int64_t x = first; x <= last; ++x) {
      const std::int64_t y = MinorAt(a.x, a.y, dx, dy, x);
      canvas.Plot(x, y, colour);
      if (thick) {
        canvas.Plot(x, y - 1, colour);
        canvas.Plot(x, y + 1, colour);
      }
    }
  } else {
    const std::int64_t first = std::max(std::min(a.y, b.y), clip.y1);
    const std::int64_t last = std::min(std::max(a.y, b.y), clip.y2);
    for (std::int64_t y = first; y <= last; ++y) {
      const std::int64_t x = MinorAt(a.y, a.x, dy, dx, y);
      canvas.Plot(x, y, colour);
      if (thick) {
        canvas.Plot(x - 1, y, colour);
        canvas.Plot(x + 1, y, colour);
      }
    }
  }
}

}  // namespace fiab
