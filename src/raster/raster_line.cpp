#include "raster/raster_line.h"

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

// A line as seen along its major axis: the end points' coordinates along it
// and across it, and the clip window's range along it.
struct AxisLine {
  std::int64_t major_start;
  std::int64_t minor_start;
  std::int64_t major_end;
  std::int64_t minor_end;
  std::int64_t clip_low;
  std::int64_t clip_high;
};

// Steps through the visible part of `line` along its major axis, calling
// plot(major, minor) for each pixel and, for a thick line, its two
// neighbours across the axis.
template <typename Plot>
void WalkLine(const AxisLine& line, LineThickness thickness, Plot plot) {
  const std::int64_t major_delta = line.major_end - line.major_start;
  const std::int64_t minor_delta = line.minor_end - line.minor_start;
  const std::int64_t first = std::max(std::min(line.major_start, line.major_end), line.clip_low);
  const std::int64_t last = std::min(std::max(line.major_start, line.major_end), line.clip_high);
  for (std::int64_t major = first; major <= last; ++major) {
    const std::int64_t minor =
        MinorAt(line.major_start, line.minor_start, major_delta, minor_delta, major);
    plot(major, minor);
    if (thickness == LineThickness::kThick) {
      plot(major, minor - 1);
      plot(major, minor + 1);
    }
  }
}

}  // namespace

void DrawLine(RasterCanvas& canvas, ScreenPoint a, ScreenPoint b, LineThickness thickness,
              std::uint8_t colour) {
  const ScreenRect& clip = canvas.clip();
  if (std::abs(b.x - a.x) >= std::abs(b.y - a.y)) {
    WalkLine({a.x, a.y, b.x, b.y, clip.x1, clip.x2}, thickness,
             [&](std::int64_t x, std::int64_t y) { canvas.Plot(x, y, colour); });
  } else {
    WalkLine({a.y, a.x, b.y, b.x, clip.y1, clip.y2}, thickness,
             [&](std::int64_t y, std::int64_t x) { canvas.Plot(x, y, colour); });
  }
}

}  // namespace fiab
