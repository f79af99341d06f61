/*
 * Codes outside 32..126 become the space, entry 0, so the index stays in range.
 */
#include "raster/stroked_font.h"

namespace fiab {

const StrokedGlyph& StrokedGlyphFor(const StrokedFontData& font, unsigned char code) {
  if (code < kFirstStrokedCode || code > kLastStrokedCode) code = ' ';
  return font.glyphs[code - kFirstStrokedCode];
}

}  // namespace fiab
