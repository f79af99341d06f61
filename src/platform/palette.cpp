#include "platform/palette.h"

namespace fiab {
namespace {

// The 16 standard RGBI shades, one row a shade number: red, green, blue.
constexpr Rgb kStandardShades[16] = {
    {0, 0, 0},        // 0 black
    {0, 0, 170},      // 1 blue
    {0, 170, 0},      // 2 green
    {0, 170, 170},    // 3 cyan
    {170, 0, 0},      // 4 red
    {170, 0, 170},    // 5 magenta
    {170, 85, 0},     // 6 brown
    {170, 170, 170},  // 7 light grey
    {85, 85, 85},     // 8 dark grey
    {85, 85, 255},    // 9 light blue
    {85, 255, 85},    // 10 light green
    {85, 255, 255},   // 11 light cyan
    {255, 85, 85},    // 12 light red
    {255, 85, 255},   // 13 light magenta
    {255, 255, 85},   // 14 yellow
    {255, 255, 255},  // 15 white
};

// The shades of colour indices 1-3 on the four-colour screen: light green,
// light red and yellow, bright enough to read on the program's green
// background as well as on black.
constexpr int kFourColourShades[3] = {10, 12, 14};
constexpr int kWhiteShade = 15;

}  // namespace

Rgb StandardShade(int shade) { return kStandardShades[shade & 15]; }

Rgb ColourOf(GraphicsMode mode, int colour_index, int background_shade) {
  const int mask = mode == GraphicsMode::kMedium320x200 ? 3 : 1;
  const int index = colour_index & mask;
  if (index == 0) return StandardShade(background_shade);
  if (mode == GraphicsMode::kHigh640x200) return StandardShade(kWhiteShade);
  return StandardShade(kFourColourShades[index - 1]);
}

}  // namespace fiab
