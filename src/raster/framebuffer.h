#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace fiab {

// A picture as palette indices, one byte a pixel, rows top to bottom.
// Pixel access asserts its bounds; drawing code clips before it gets here.
struct Framebuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Framebuffer() = default;
  Framebuffer(int width_px, int height_px)
      : width(width_px),
        height(height_px),
        pixels(static_cast<std::size_t>(width_px * height_px), 0) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::uint8_t At(int x, int y) const {
    assert(Contains(x, y));
    return pixels[static_cast<std::size_t>(y * width + x)];
  }
  void Set(int x, int y, std::uint8_t colour) {
    assert(Contains(x, y));
    pixels[static_cast<std::size_t>(y * width + x)] = colour;
  }
};

}  // namespace fiab
