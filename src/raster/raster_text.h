#pragma once

#include <cstdint>
#include <string_view>

#include "raster/drawing_style.h"
#include "raster/raster_canvas.h"

namespace fiab {

// Sizes beyond this draw as this; a letter is then already 800 pixels high.
inline constexpr int kMaxTextSize = 100;

struct TextStyle {
  Font font = Font::kBitmap;
  TextDirection direction = TextDirection::kHorizontal;
  int size = 1;  // 1..kMaxTextSize
  HorizontalJustify horizontal = HorizontalJustify::kLeft;
  VerticalJustify vertical = VerticalJustify::kTop;
};

// The height of the font at its size, the same for every string: a bitmap
// cell, or cap line to descender line of a stroked font.
std::int64_t TextHeightPx(Font font, int size);
// The advance width of the string; codes the font lacks advance as a blank.
std::int64_t TextWidthPx(Font font, int size, std::string_view text);

// Draws only the pixels of the letters. The anchor is the edge or middle of
// the text's box that the justification names, in screen axes; upward text
// is turned a quarter counter-clockwise and reads from bottom to top.
void DrawText(RasterCanvas& canvas, ScreenPoint anchor, const TextStyle& style,
              std::string_view text, std::uint8_t colour);

}  // namespace fiab
