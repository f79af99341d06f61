#pragma once

#include <cstdint>

namespace fiab {

// The 8x16 PC font of the text console, compiled in at build time: for each
// character code its 16 pixel rows, top to bottom, most significant bit on
// the left. Codes read as Latin-1; codes without a glyph are blank.
extern const std::uint8_t kConsoleFont8x16Rows[256][16];

// The 16 rows of a code's glyph.
const std::uint8_t* ConsoleGlyph8x16(unsigned char code);

}  // namespace fiab
