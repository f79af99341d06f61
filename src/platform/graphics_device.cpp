/*
 * Keeps the drawing state and turns each drawing call into raster operations on the framebuffer.
 * Coordinates pass through ToScreen, which adds the window's corner, and the pixels are then set
 * through a canvas that cuts them to the window or the screen. The setters draw nothing; they
 * change what later calls use. Reset puts the framebuffer and the whole state in step with a mode.
 */
#include "platform/graphics_device.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "raster/raster_ellipse.h"
#include "raster/raster_fill.h"
#include "raster/raster_line.h"
#include "raster/raster_text.h"

namespace fiab {
namespace {

// One row a geometry: width and height in pixels, highest colour index, and
// a pixel's width to its height on the 4:3 picture, (4 / width) / (3 / height)
// reduced: 5:6 at 320x200, 5:12 at 640x200.
struct ModeGeometry {
  int width_px;
  int height_px;
  int max_colour;
  std::int64_t pixel_width_units;
  std::int64_t pixel_height_units;
};
constexpr ModeGeometry kMedium{320, 200, 3, 5, 6};
constexpr ModeGeometry kHigh{640, 200, 1, 5, 12};

const ModeGeometry& GeometryOf(GraphicsMode mode) {
  return mode == GraphicsMode::kHigh640x200 ? kHigh : kMedium;
}

// The vertical offset of a 3-D bar's back edges for its depth: the receding
// edges rise at three quarters of the depth, which on the non-square pixels
// looks like a shallow slant seen from above.
std::int64_t BarDepthRise(std::int64_t depth) { return depth * 3 / 4; }

// Two ordered corners on the screen are enough, since the rectangle between them is then on it
// too. A window of a single pixel passes.
bool CheckWindowOnScreen(int x1, int y1, int x2, int y2, const Framebuffer& screen) {
  return x1 <= x2 && y1 <= y2 && screen.Contains(x1, y1) && screen.Contains(x2, y2);
}

// Text sizes are worked out in 64 bits; a very long text gives the largest int instead of a
// wrapped number.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

GraphicsDevice::GraphicsDevice() { Reset(GraphicsMode::kMedium320x200); }

void GraphicsDevice::Reset(GraphicsMode mode) {
  const ModeGeometry& geometry = GeometryOf(mode);
  mode_ = mode;
  // The old picture is dropped here. MaxX and MaxY read the framebuffer's size, while MaxColour
  // reads the mode, so both must change together.
  framebuffer_ = Framebuffer(geometry.width_px, geometry.height_px);
  viewport_ = {0, 0, geometry.width_px - 1, geometry.height_px - 1, Clip::kOn};
  colour_ = geometry.max_colour;
  background_shade_ = 0;
  thickness_ = LineThickness::kNormal;
  fill_pattern_ = FillPattern::kSolid;
  fill_colour_ = geometry.max_colour;
  font_ = Font::kBitmap;
  direction_ = TextDirection::kHorizontal;
  text_size_ = 1;
  horizontal_ = HorizontalJustify::kLeft;
  vertical_ = VerticalJustify::kTop;
}

int GraphicsDevice::MaxColour() const { return GeometryOf(mode_).max_colour; }

bool GraphicsDevice::SetViewport(int x1, int y1, int x2, int y2, Clip clip) {
  if (!CheckWindowOnScreen(x1, y1, x2, y2, framebuffer_)) return false;
  viewport_ = {x1, y1, x2, y2, clip};
  return true;
}

void GraphicsDevice::ClearViewport() {
  // The window is already in screen coordinates and SetViewport let it in only if it fits, so a
  // whole-screen canvas cuts nothing off it.
  RasterCanvas screen(framebuffer_, {0, 0, MaxX(), MaxY()});
  screen.FillSolid({viewport_.x1, viewport_.y1, viewport_.x2, viewport_.y2}, 0);
}

// Colour indices beyond the mode's range wrap, as the adapter's bit planes do.
void GraphicsDevice::SetColour(int colour) { colour_ = colour & MaxColour(); }

void GraphicsDevice::SetBackgroundShade(int shade) { background_shade_ = shade & 15; }

void GraphicsDevice::SetLineThickness(LineThickness thickness) { thickness_ = thickness; }

void GraphicsDevice::SetFillStyle(FillPattern pattern, int colour) {
  fill_pattern_ = pattern;
  // The mask works because the highest index is 3 or 1, all low bits set: colour 6 becomes 2 at
  // 320x200 and 0 at 640x200. A mode whose highest index is not one less than a power of two would
  // need another way.
  fill_colour_ = colour & MaxColour();
}

void GraphicsDevice::Line(int x1, int y1, int x2, int y2) {
  DrawLineOnScreen(ToScreen(x1, y1), ToScreen(x2, y2));
}

void GraphicsDevice::Rectangle(int x1, int y1, int x2, int y2) {
  // The corners may come in any order, since the sides simply join a and b through the two other
  // corners.
  const ScreenPoint a = ToScreen(x1, y1);
  const ScreenPoint b = ToScreen(x2, y2);
  DrawLineOnScreen(a, {b.x, a.y});
  DrawLineOnScreen({b.x, a.y}, b);
  DrawLineOnScreen(b, {a.x, b.y});
  DrawLineOnScreen({a.x, b.y}, a);
}

// The radius counts pixels across; the vertical radius is the same length on
// the picture, the radius times the pixel's width to height, rounded.
void GraphicsDevice::Circle(int centre_x, int centre_y, int radius) {
  const ModeGeometry& geometry = GeometryOf(mode_);
  // A radius of 60 gives 60 * 5 / 6 = 50 rows at 320x200 and 60 * 5 / 12 = 25 at 640x200. The
  // radius is widened before the product so that a large one cannot overflow.
  const std::int64_t radius_y_px = RoundedQuotient(
      std::int64_t{radius} * geometry.pixel_width_units, geometry.pixel_height_units);
  RasterCanvas canvas = Canvas();
  DrawEllipse(canvas, ToScreen(centre_x, centre_y), radius, radius_y_px,
              static_cast<std::uint8_t>(colour_));
}

void GraphicsDevice::Bar3D(int x1, int y1, int x2, int y2, int depth, Bar3DTop top) {
  const ScreenPoint a = ToScreen(x1, y1);
  const ScreenPoint b = ToScreen(x2, y2);
  // Sorted corners make x2 the right side and y1 the top, which the depth edges below rely on.
  const ScreenRect face{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                        std::max(a.y, b.y)};
  RasterCanvas canvas = Canvas();
  // The fill goes first so that the outline, drawn over its border, stays visible.
  FillRect(canvas, face, fill_pattern_, static_cast<std::uint8_t>(fill_colour_));

  DrawLineOnScreen({face.x1, face.y1}, {face.x2, face.y1});
  DrawLineOnScreen({face.x2, face.y1}, {face.x2, face.y2});
  DrawLineOnScreen({face.x2, face.y2}, {face.x1, face.y2});
  DrawLineOnScreen({face.x1, face.y2}, {face.x1, face.y1});

  const std::int64_t back_x = face.x2 + depth;
  // The rise is subtracted, since y grows downwards, and its fraction is dropped: depth 10 rises
  // 7. A face from (10, 50) to (30, 100) then has its back edge from (40, 43) to (40, 93).
  const std::int64_t rise = BarDepthRise(depth);
  DrawLineOnScreen({face.x2, face.y1}, {back_x, face.y1 - rise});
  DrawLineOnScreen({back_x, face.y1 - rise}, {back_x, face.y2 - rise});
  DrawLineOnScreen({back_x, face.y2 - rise}, {face.x2, face.y2});
  // The right side is drawn in any case; without the top, only its left and back edges are left
  // out.
  if (top == Bar3DTop::kDrawn) {
    DrawLineOnScreen({face.x1, face.y1}, {face.x1 + depth, face.y1 - rise});
    DrawLineOnScreen({face.x1 + depth, face.y1 - rise}, {back_x, face.y1 - rise});
  }
}

void GraphicsDevice::SetTextStyle(Font font, TextDirection direction, int size) {
  font_ = font;
  direction_ = direction;
  // A size of 0 or less becomes 1.
  text_size_ = std::clamp(size, 1, kMaxTextSize);
}

void GraphicsDevice::SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
}

void GraphicsDevice::OutTextXY(int x, int y, std::string_view text) {
  const TextStyle style{font_, direction_, text_size_, horizontal_, vertical_};
  RasterCanvas canvas = Canvas();
  DrawText(canvas, ToScreen(x, y), style, text, static_cast<std::uint8_t>(colour_));
}

// The height depends on font and size alone, so an empty text is as high as any other.
int GraphicsDevice::TextHeight(std::string_view /*text*/) const {
  return ClampToInt(TextHeightPx(font_, text_size_));
}

int GraphicsDevice::TextWidth(std::string_view text) const {
  return ClampToInt(TextWidthPx(font_, text_size_, text));
}

ScreenPoint GraphicsDevice::ToScreen(int x, int y) const {
  // Widened before adding, so that no int coordinate overflows. With the window's left edge at
  // 100, x = -5 gives 95, which the canvas cuts off only when clipping is on.
  return {std::int64_t{viewport_.x1} + x, std::int64_t{viewport_.y1} + y};
}

// Built afresh for each drawing call, so a new window counts from the next call on. With clipping
// off the window still shifts the origin but no longer limits the pixels.
RasterCanvas GraphicsDevice::Canvas() {
  if (viewport_.clip == Clip::kOn) {
    return RasterCanvas(framebuffer_, {viewport_.x1, viewport_.y1, viewport_.x2, viewport_.y2});
  }
  return RasterCanvas(framebuffer_, {0, 0, MaxX(), MaxY()});
}

// Takes points already on the screen; passing them through ToScreen again would add the window's
// corner twice.
void GraphicsDevice::DrawLineOnScreen(ScreenPoint a, ScreenPoint b) {
  RasterCanvas canvas = Canvas();
  DrawLine(canvas, a, b, thickness_, static_cast<std::uint8_t>(colour_));
}

}  // namespace fiab
