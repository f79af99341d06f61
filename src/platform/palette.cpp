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

constexpr int kGreenShade = 2;
constexpr int kWhiteShade = 15;

// The readable set's green: dark enough that an orange and a pale yellow both
// stand 4.5:1 above it in luminance, which is what colour-blind eyes read by.
constexpr Rgb kReadableGreen = {0, 48, 16};

// The colours of indices 1-3 on the four-colour screen, one row a set.
struct FourColourInks {
  Rgb index[3];
};
constexpr FourColourInks kReadableInks = {{
    {64, 192, 64},    // 1 green, lines only
    {255, 128, 0},    // 2 orange: highlights, titles, the status line
    {255, 255, 204},  // 3 pale yellow: menus, documents, frames
}};
constexpr FourColourInks kClassicInks = {{
    kStandardShades[10],  // light green
    kStandardShades[12],  // light red
    kStandardShades[14],  // yellow
}};

}  // namespace

Rgb StandardShade(int shade) { return kStandardShades[shade & 15]; }

Rgb ShadeOf(ShadeSet set, int shade) {
  if (set == ShadeSet::kReadable && (shade & 15) == kGreenShade) return kReadableGreen;
  return StandardShade(shade);
}

Rgb ColourOf(GraphicsMode mode, int colour_index, int background_shade, ShadeSet set) {
  const int mask = mode == GraphicsMode::kMedium320x200 ? 3 : 1;
  const int index = colour_index & mask;
  if (index == 0) return ShadeOf(set, background_shade);
  if (mode == GraphicsMode::kHigh640x200) return StandardShade(kWhiteShade);
  const FourColourInks& inks = set == ShadeSet::kReadable ? kReadableInks : kClassicInks;
  return inks.index[index - 1];
}

}  // namespace fiab
