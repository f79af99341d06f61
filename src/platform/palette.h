#pragma once

#include <cstdint>

#include "platform/graphics_mode.h"

namespace fiab {

struct Rgb {
  std::uint8_t r, g, b;
};

// The 16 standard shades, 0 black ... 15 white.
Rgb StandardShade(int shade);
// What a colour index looks like on a screen of that mode, index 0 showing
// the background shade.
Rgb ColourOf(GraphicsMode mode, int colour_index, int background_shade);

}  // namespace fiab
