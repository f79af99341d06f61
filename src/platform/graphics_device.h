#pragma once

#include <cstdint>
#include <string_view>

#include "raster/drawing_style.h"
#include "raster/framebuffer.h"
#include "platform/graphics_mode.h"
#include "raster/raster_canvas.h"

namespace fiab {

struct Viewport {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // screen coordinates, inclusive
  Clip clip = Clip::kOn;
};

// The raster screen with the drawing state of a classic graphics adapter.
// Pure computation over a framebuffer of colour indices. Every drawing call
// takes coordinates relative to the drawing window, accepts any value and
// clips: to the drawing window when clipping is on, to the screen always.
class GraphicsDevice {
 public:
  GraphicsDevice();

  // Opening a screen: the framebuffer of that geometry, all pixels 0, and the
  // reset state (whole-screen window with clipping, black background shade 0,
  // drawing colour = highest index, solid 1-pixel lines, solid fill in the
  // highest index, bitmap font size 1 horizontal, justification left/top).
  void Reset(GraphicsMode mode);

  GraphicsMode mode() const { return mode_; }
  const Framebuffer& framebuffer() const { return framebuffer_; }
  int MaxX() const { return framebuffer_.width - 1; }
  int MaxY() const { return framebuffer_.height - 1; }
  int MaxColour() const;

  // Returns false, keeping the old window, when the rectangle is reversed or
  // not wholly on the screen.
  bool SetViewport(int x1, int y1, int x2, int y2, Clip clip);
  const Viewport& viewport() const { return viewport_; }
  // Fills the drawing window with colour 0.
  void ClearViewport();

  void SetColour(int colour);
  int colour() const { return colour_; }
  // Which of the 16 standard shades colour index 0 shows.
  void SetBackgroundShade(int shade);
  int background_shade() const { return background_shade_; }
  void SetLineThickness(LineThickness thickness);
  void SetFillStyle(FillPattern pattern, int colour);

  void Line(int x1, int y1, int x2, int y2);
  void Rectangle(int x1, int y1, int x2, int y2);
  // A circle on the picture: `radius` pixels across and, since the pixels are
  // taller than wide, fewer pixels up and down (a radius-2 circle is 5x5 at
  // 320x200 and 5x3 at 640x200). A radius of 0 is the centre pixel; a
  // negative radius draws nothing.
  void Circle(int centre_x, int centre_y, int radius);
  // Front face filled with the fill style and outlined in the drawing colour,
  // the depth drawn to the upper right; corners in any order.
  void Bar3D(int x1, int y1, int x2, int y2, int depth, Bar3DTop top);

  void SetTextStyle(Font font, TextDirection direction, int size);
  void SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical);
  // Sets only the pixels of the letters, in the drawing colour.
  void OutTextXY(int x, int y, std::string_view text);
  int TextHeight(std::string_view text) const;
  int TextWidth(std::string_view text) const;

 private:
  // A drawing-window point on the screen.
  ScreenPoint ToScreen(int x, int y) const;
  // The framebuffer seen through the drawing window, or through the whole
  // screen when clipping is off.
  RasterCanvas Canvas();
  void DrawLineOnScreen(ScreenPoint a, ScreenPoint b);

  GraphicsMode mode_ = GraphicsMode::kMedium320x200;
  Framebuffer framebuffer_;
  Viewport viewport_;
  int colour_ = 3;
  int background_shade_ = 0;
  LineThickness thickness_ = LineThickness::kNormal;
  FillPattern fill_pattern_ = FillPattern::kSolid;
  int fill_colour_ = 3;
  Font font_ = Font::kBitmap;
  TextDirection direction_ = TextDirection::kHorizontal;
  int text_size_ = 1;
  HorizontalJustify horizontal_ = HorizontalJustify::kLeft;
  VerticalJustify vertical_ = VerticalJustify::kTop;
};

}  // namespace fiab
