#pragma once

#include <cstdint>

#include "platform/raster_canvas.h"

namespace fiab {

// The outline of a circle by the midpoint algorithm. A radius of 0 is the
// centre pixel; a negative radius draws nothing.
void DrawCircle(RasterCanvas& canvas, ScreenPoint centre, std::int64_t radius_px,
                std::uint8_t colour);

}  // namespace fiab
