#pragma once

#include <cstdint>
#include <vector>

namespace fiab {

class GraphicsDevice;
class TextConsole;

// A picture as the window shows it: 0xAARRGGBB pixels, rows top to bottom.
struct ScreenImage {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint32_t> argb;
};

// The graphics screen one pixel a pixel, palette and background shade applied.
ScreenImage GraphicsImage(const GraphicsDevice& graphics);
// The 80x25 console in the 8x16 font, light grey on black, the cursor as an
// underline: 640x400.
ScreenImage ConsoleImage(const TextConsole& console);

}  // namespace fiab
