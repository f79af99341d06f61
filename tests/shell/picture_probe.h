#pragma once

#include <cstdint>
#include <vector>

#include "raster/framebuffer.h"

namespace fiab::testing {

// A rectangle of screen pixels, corners inclusive.
struct PixelBox {
  int x1, y1, x2, y2;
};

inline int CountColour(const Framebuffer& picture, PixelBox box, int colour) {
  int count = 0;
  for (int y = box.y1; y <= box.y2; ++y) {
    for (int x = box.x1; x <= box.x2; ++x) count += picture.At(x, y) == colour ? 1 : 0;
  }
  return count;
}

// Which of the menu cells show colour-2 (highlighted) letters.
inline std::vector<int> HighlightedCells(const Framebuffer& picture,
                                         const std::vector<PixelBox>& cells) {
  std::vector<int> highlighted;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (CountColour(picture, cells[i], 2) > 0) highlighted.push_back(static_cast<int>(i));
  }
  return highlighted;
}

// The insides of the main menu's five cells and of the run menu's three.
inline std::vector<PixelBox> MainMenuCells() {
  std::vector<PixelBox> cells;
  for (int i = 0; i < 5; ++i) cells.push_back({11, 51 + 20 * i, 149, 69 + 20 * i});
  return cells;
}

inline std::vector<PixelBox> RunMenuCells() {
  std::vector<PixelBox> cells;
  for (int i = 0; i < 3; ++i) cells.push_back({161, 71 + 20 * i, 308, 89 + 20 * i});
  return cells;
}

}  // namespace fiab::testing
