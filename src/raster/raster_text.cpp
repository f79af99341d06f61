#include "raster/raster_text.h"

#include <cassert>
#include <iterator>

#include "raster/bitmap_font.h"
#include "raster/raster_line.h"
#include "raster/stroked_font.h"

namespace fiab {
namespace {

// The codes text draws; any other advances as a blank.
constexpr unsigned char kFirstDrawnCode = ' ';
constexpr unsigned char kLastDrawnCode = '~';

// A stroked font drawn at `size` measures size * px_num / px_den pixels a font
// unit. Its height runs from the cap line to the descender line (28 units), so
// lines one height apart never touch: the small font at size 4 is 9 pixels
// high, the large one at size 5 one pixel a unit.
struct StrokedFace {
  const StrokedFontData* data;
  std::int64_t px_num;
  std::int64_t px_den;
};
const StrokedFace kSmallFace{&kRomanSimplexFont, 9, 112};
const StrokedFace kLargeFace{&kRomanTriplexFont, 1, 5};

const StrokedFace* StrokedFaceOf(Font font) {
  switch (font) {
    case Font::kLargeStroked:
      return &kLargeFace;
    case Font::kSmallStroked:
      return &kSmallFace;
    case Font::kBitmap:
      break;
  }
  return nullptr;
}

std::int64_t UnitsToPx(const StrokedFace& face, int size, std::int64_t units) {
  return RoundedQuotient(units * size * face.px_num, face.px_den);
}

std::int64_t AdvanceUnits(const StrokedFontData& font, std::string_view text) {
  std::int64_t units = 0;
  for (const char c : text) {
    const StrokedGlyph& glyph = StrokedGlyphFor(font, static_cast<unsigned char>(c));
    units += glyph.right - glyph.left;
  }
  return units;
}

// The text's box on the screen: top left corner, extent along the reading
// direction and across it.
struct TextBox {
  std::int64_t left;
  std::int64_t top;
  std::int64_t along_px;
  std::int64_t across_px;
};

// How many halves of the text's extent lie between its left (top) edge and
// the point it is justified at, by the justification's number.
constexpr std::int64_t kHalvesFromLeft[] = {0, 1, 2};  // left, centre, right
constexpr std::int64_t kHalvesFromTop[] = {2, 1, 0};   // bottom, middle, top

std::int64_t JustifyOffset(HorizontalJustify justify, std::int64_t width) {
  return width * kHalvesFromLeft[static_cast<std::size_t>(justify)] / 2;
}

std::int64_t JustifyOffset(VerticalJustify justify, std::int64_t height) {
  return height * kHalvesFromTop[static_cast<std::size_t>(justify)] / 2;
}

TextBox PlaceBox(ScreenPoint anchor, const TextStyle& style, std::int64_t along_px,
                 std::int64_t across_px) {
  const bool upward = style.direction == TextDirection::kUpward;
  const std::int64_t width = upward ? across_px : along_px;
  const std::int64_t height = upward ? along_px : across_px;
  return {anchor.x - JustifyOffset(style.horizontal, width),
          anchor.y - JustifyOffset(style.vertical, height), along_px, across_px};
}

// The screen point of a stroke vertex `along` pixels from the text's start in
// reading direction and `across` pixels below its top.
ScreenPoint StrokePoint(const TextBox& box, TextDirection direction, std::int64_t along,
                        std::int64_t across) {
  if (direction == TextDirection::kUpward)
    return {box.left + across, box.top + box.along_px - along};
  return {box.left + along, box.top + across};
}

// The screen pixels of a bitmap font pixel scaled to a square of `side`,
// `along` pixels from the text's start and `across` below its top.
ScreenRect CellRect(const TextBox& box, TextDirection direction, std::int64_t along,
                    std::int64_t across, std::int64_t side) {
  if (direction == TextDirection::kUpward) {
    const std::int64_t bottom = box.top + box.along_px - 1 - along;
    return {box.left + across, bottom - side + 1, box.left + across + side - 1, bottom};
  }
  return {box.left + along, box.top + across, box.left + along + side - 1,
          box.top + across + side - 1};
}

void DrawBitmapText(RasterCanvas& canvas, const TextBox& box, const TextStyle& style,
                    std::string_view text, std::uint8_t colour) {
  const std::int64_t side = style.size;
  const std::int64_t cell_px = kBitmapGlyphPx * side;
  std::int64_t pen_px = 0;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= kFirstDrawnCode && code <= kLastDrawnCode) {
      const std::uint8_t* rows = BitmapGlyph8x8(code);
      for (int row = 0; row < kBitmapGlyphPx; ++row) {
        for (int column = 0; column < kBitmapGlyphPx; ++column) {
          if ((rows[row] >> (kBitmapGlyphPx - 1 - column) & 1) == 0) continue;
          canvas.FillSolid(CellRect(box, style.direction, pen_px + column * side, row * side, side),
                           colour);
        }
      }
    }
    pen_px += cell_px;
  }
}

void DrawStrokedText(RasterCanvas& canvas, const TextBox& box, const TextStyle& style,
                     const StrokedFace& face, std::string_view text, std::uint8_t colour) {
  std::int64_t pen_units = 0;
  for (const char c : text) {
    const StrokedGlyph& glyph = StrokedGlyphFor(*face.data, static_cast<unsigned char>(c));
    bool pen_down = false;
    ScreenPoint last;
    for (int k = 0; k < glyph.vertex_count; ++k) {
      const StrokeVertex& vertex = face.data->vertices[glyph.first_vertex + k];
      if (vertex.x == kPenUp) {
        pen_down = false;
        continue;
      }
      const ScreenPoint point = StrokePoint(
          box, style.direction, UnitsToPx(face, style.size, pen_units + vertex.x - glyph.left),
          UnitsToPx(face, style.size, vertex.y - kStrokeCapLineUnits));
      if (pen_down) DrawLine(canvas, last, point, LineThickness::kNormal, colour);
      last = point;
      pen_down = true;
    }
    pen_units += glyph.right - glyph.left;
  }
}

}  // namespace

std::int64_t TextHeightPx(Font font, int size) {
  assert(size >= 1 && size <= kMaxTextSize);
  const StrokedFace* face = StrokedFaceOf(font);
  if (face == nullptr) return std::int64_t{kBitmapGlyphPx} * size;
  return UnitsToPx(*face, size, kStrokeDescenderLineUnits - kStrokeCapLineUnits);
}

std::int64_t TextWidthPx(Font font, int size, std::string_view text) {
  assert(size >= 1 && size <= kMaxTextSize);
  const StrokedFace* face = StrokedFaceOf(font);
  if (face == nullptr) return std::int64_t{kBitmapGlyphPx} * size * std::ssize(text);
  return UnitsToPx(*face, size, AdvanceUnits(*face->data, text));
}

void DrawText(RasterCanvas& canvas, ScreenPoint anchor, const TextStyle& style,
              std::string_view text, std::uint8_t colour) {
  const TextBox box = PlaceBox(anchor, style, TextWidthPx(style.font, style.size, text),
                               TextHeightPx(style.font, style.size));
  const StrokedFace* face = StrokedFaceOf(style.font);
  if (face == nullptr) {
    DrawBitmapText(canvas, box, style, text, colour);
  } else {
    DrawStrokedText(canvas, box, style, *face, text, colour);
  }
}

}  // namespace fiab
