#pragma once

#include <cstdint>

#include "raster/drawing_style.h"
#include "raster/raster_canvas.h"

namespace fiab {

// True where the pattern sets the fill colour at that screen pixel. Patterns
// are 8x8 tiles anchored to the screen, so neighbouring bars line up.
bool FillPatternBit(FillPattern pattern, std::int64_t x, std::int64_t y);

// Fills the rectangle: pattern bits set in the fill colour, clear ones in
// colour 0.
void FillRect(RasterCanvas& canvas, const ScreenRect& rect, FillPattern pattern,
              std::uint8_t fill_colour);

}  // namespace fiab
