#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "data/list200.h"
#include "platform/graphics_device.h"

namespace fiab::testing {

// A list whose first entries are `entries`, the rest 0.
template <typename T>
List200<T> ListOf(std::initializer_list<T> entries) {
  List200<T> list;
  int i = 1;
  for (T entry : entries) list[i++] = entry;
  return list;
}

// The colour of a screen pixel, or -1 off the screen.
inline int PixelAt(const Framebuffer& picture, int x, int y) {
  return picture.Contains(x, y) ? picture.At(x, y) : -1;
}

// How many pixels of the screen rectangle (x1, y1)-(x2, y2) are not colour 0.
inline int InkIn(const Framebuffer& picture, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += PixelAt(picture, x, y) > 0 ? 1 : 0;
  }
  return count;
}

// How a text is written: font, direction, size and justification.
struct TextLook {
  Font font;
  TextDirection direction;
  int size;
  HorizontalJustify horizontal;
  VerticalJustify vertical;
};

// True when every pixel of `text`, written alone on a blank screen of the
// same mode at screen point (x, y), shows in `picture` in `colour`: the
// picture holds that very text there (other drawing may lie around it).
inline bool ShowsText(const Framebuffer& picture, GraphicsMode mode, const TextLook& look, int x,
                      int y, std::string_view text, int colour) {
  GraphicsDevice reference;
  reference.Reset(mode);
  reference.SetTextStyle(look.font, look.direction, look.size);
  reference.SetTextJustify(look.horizontal, look.vertical);
  reference.OutTextXY(x, y, text);
  const Framebuffer& alone = reference.framebuffer();
  int letters_px = 0;
  for (int py = 0; py < alone.height; ++py) {
    for (int px = 0; px < alone.width; ++px) {
      if (alone.At(px, py) == 0) continue;
      ++letters_px;
      if (picture.At(px, py) != colour) return false;
    }
  }
  return letters_px > 0;
}

}  // namespace fiab::testing
