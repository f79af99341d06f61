#pragma once

#include <cstdint>

#include "platform/graphics_mode.h"

namespace fiab {

struct Rgb {
  std::uint8_t r, g, b;
};

// Which RGB the screens show. The readable set darkens the green background
// and picks text colours that stand out on it for every eye; the classic set
// is the 16 RGBI colours of the old colour adapters, light red and yellow on
// green.
enum class ShadeSet { kReadable, kClassic };

// The 16 RGBI colours, 0 black ... 15 white.
Rgb StandardShade(int shade);
// A background shade number as the set shows it.
Rgb ShadeOf(ShadeSet set, int shade);
// What a colour index looks like on a screen of that mode, index 0 showing
// the background shade.
Rgb ColourOf(GraphicsMode mode, int colour_index, int background_shade,
             ShadeSet set = ShadeSet::kReadable);

}  // namespace fiab
