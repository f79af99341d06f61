#pragma once

#include <cstdint>

#include "raster/drawing_style.h"
#include "raster/raster_canvas.h"

namespace fiab {

// A Bresenham line from a to b, both end points included. A thick line also
// sets the neighbours on both sides across its major axis: above and below
// for a mostly-horizontal line, left and right for a mostly-vertical one.
void DrawLine(RasterCanvas& canvas, ScreenPoint a, ScreenPoint b, LineThickness thickness,
              std::uint8_t colour);

}  // namespace fiab
