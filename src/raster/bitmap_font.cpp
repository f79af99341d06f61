/*
 * Looks up glyph rows by direct indexing; 256 entries cover every code.
 */
#include "raster/bitmap_font.h"

namespace fiab {

const std::uint8_t* BitmapGlyph8x8(unsigned char code) { return kBitmapFont8x8Rows[code]; }

}  // namespace fiab
