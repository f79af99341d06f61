#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "data/list200.h"
#include "platform/graphics_device.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "support/scripted_machine.h"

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

// What a chart screen shows at a key wait, and how the screen was opened.
struct Picture {
  Framebuffer pixels;
  GraphicsMode mode;
  int background_shade;
};

// Runs `show` on a fresh machine fed `keys` and takes the picture at the key
// wait where the script runs out.
template <typename Show>
Picture PictureAtWait(std::string_view keys, Show show) {
  ScriptedMachine m(keys);
  EXPECT_THROW(show(m.machine()), ScriptEnded);
  return {m.graphics().framebuffer(), m.graphics().mode(), m.graphics().background_shade()};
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

// A text a chart screen should show: its anchor point, the text and its colour.
struct LabelAt {
  int x, y;
  std::string_view text;
  int colour;
};

// Every label shows in `picture`, written in `look`.
inline void ExpectLabels(const Framebuffer& picture, GraphicsMode mode, const TextLook& look,
                         std::initializer_list<LabelAt> labels) {
  for (const LabelAt& label : labels) {
    EXPECT_TRUE(ShowsText(picture, mode, look, label.x, label.y, label.text, label.colour))
        << '"' << label.text << "\" at " << label.x << "," << label.y;
  }
}

}  // namespace fiab::testing
