#pragma once

#include <vector>

#include "platform/palette.h"
#include "platform/screen_snapshot.h"

namespace fiab {

// A picture as a person sees it: RGB pixels, rows top to bottom, three bytes
// a pixel with no padding (as PNG and 24-bit textures take them).
struct RgbPicture {
  int width_px = 0;
  int height_px = 0;
  std::vector<Rgb> pixels;
};

static_assert(sizeof(Rgb) == 3);

// The console is drawn in the 8x16 font, light grey on black, 640x400.
inline constexpr int kConsolePictureWidth_px = 640;
inline constexpr int kConsolePictureHeight_px = 400;

// Paints a snapshot into `picture` (its memory is reused): a graphics screen
// one pixel a pixel with the set's shades, the console with its cursor as an
// underline when the snapshot holds one.
void PaintPicture(const ScreenSnapshot& snapshot, ShadeSet shades, RgbPicture& picture);

}  // namespace fiab
