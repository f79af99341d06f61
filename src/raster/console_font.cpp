/*
 * Indexes the 16-row glyphs by code, which cannot exceed the table's 256 entries.
 */
#include "raster/console_font.h"

namespace fiab {

const std::uint8_t* ConsoleGlyph8x16(unsigned char code) { return kConsoleFont8x16Rows[code]; }

}  // namespace fiab
