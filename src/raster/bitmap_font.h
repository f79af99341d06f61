#pragma once

#include <cstdint>

namespace fiab {

inline constexpr int kBitmapGlyphPx = 8;

// The 8x8 PC font of the graphics screen, compiled in at build time: for each
// character code its 8 pixel rows, top to bottom, most significant bit on the
// left. Codes read as Latin-1; codes without a glyph are blank.
extern const std::uint8_t kBitmapFont8x8Rows[256][kBitmapGlyphPx];

// The 8 rows of a code's glyph.
const std::uint8_t* BitmapGlyph8x8(unsigned char code);

}  // namespace fiab
