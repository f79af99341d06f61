#pragma once

#include <cstdint>

namespace fiab {

// A stroked (plotter) font: each glyph is a few polylines in font units, x to
// the right from the glyph's centre, y downwards. Capitals stand between the
// cap line and the baseline (y = 9), descenders reach the descender line; only
// brackets and a few accents go beyond.
inline constexpr int kStrokeCapLineUnits = -12;
inline constexpr int kStrokeDescenderLineUnits = 16;
inline constexpr int kFirstStrokedCode = 32;
inline constexpr int kLastStrokedCode = 126;

// A vertex whose x is kPenUp ends one polyline; the next vertex starts another.
inline constexpr std::int8_t kPenUp = -128;
struct StrokeVertex {
  std::int8_t x;
  std::int8_t y;
};

// The glyph's left and right bearing (its advance is right - left) and its
// vertices in the font's vertex table.
struct StrokedGlyph {
  std::int8_t left;
  std::int8_t right;
  std::uint16_t first_vertex;
  std::uint16_t vertex_count;
};

// Glyphs for the codes kFirstStrokedCode..kLastStrokedCode in order.
struct StrokedFontData {
  const StrokedGlyph* glyphs;
  const StrokeVertex* vertices;
};

// Compiled in from the Hershey fonts at build time.
extern const StrokedFontData kRomanSimplexFont;
extern const StrokedFontData kRomanTriplexFont;

// The glyph of a code; codes the font lacks get the blank, which draws
// nothing but keeps its advance.
const StrokedGlyph& StrokedGlyphFor(const StrokedFontData& font, unsigned char code);

}  // namespace fiab
