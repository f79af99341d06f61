#pragma once

#include <cstdint>

#include "raster/raster_canvas.h"

namespace fiab {

// The largest radius whose squared terms the outline's exact arithmetic holds.
inline constexpr std::int64_t kMaxEllipseRadius_px = 0x7fff'ffff;

// The outline of an axis-aligned ellipse by the midpoint algorithm, with
// horizontal radius `radius_x_px` and vertical radius `radius_y_px`; equal
// radii give the midpoint circle. Both radii 0 give the centre pixel; an
// ellipse with one radius 0 is flattened to its diameter, a line. A negative radius
// draws nothing.
void DrawEllipse(RasterCanvas& canvas, ScreenPoint centre, std::int64_t radius_x_px,
                 std::int64_t radius_y_px, std::uint8_t colour);

}  // namespace fiab
