/*
 * Builds 32-bit ARGB images straight from the live graphics device or text console, without a
 * snapshot in between. Each function returns a new image by value: GraphicsImage converts colour
 * indices pixel by pixel, and ConsoleImage draws font glyphs and the cursor underline onto a page
 * filled with the paper colour.
 */
#include "platform/sdl/screen_image.h"

#include "platform/console_font.h"
#include "platform/graphics_device.h"
#include "platform/palette.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

constexpr int kGlyphWidth_px = 8;
constexpr int kGlyphHeight_px = 16;
constexpr int kCursorFirstRow_px = 14;  // the cursor underlines the last two rows of a cell
constexpr std::uint32_t kTextInk = 0xFFAAAAAA;
constexpr std::uint32_t kTextPaper = 0xFF000000;

// Packs a shade with full alpha: {170, 0, 85} becomes 0xFFAA0055.
std::uint32_t Argb(Rgb shade) {
  return 0xFF000000u | (std::uint32_t{shade.r} << 16) | (std::uint32_t{shade.g} << 8) | shade.b;
}

}  // namespace

ScreenImage GraphicsImage(const GraphicsDevice& graphics) {
  const Framebuffer& picture = graphics.framebuffer();
  ScreenImage image{picture.width, picture.height, {}};
  image.argb.reserve(picture.pixels.size());
  for (const std::uint8_t index : picture.pixels) {
    image.argb.push_back(Argb(ColourOf(graphics.mode(), index, graphics.background_shade())));
  }
  return image;
}

ScreenImage ConsoleImage(const TextConsole& console) {
  constexpr int kWidth_px = TextConsole::kColumns * kGlyphWidth_px;
  constexpr int kHeight_px = TextConsole::kRows * kGlyphHeight_px;
  // Starting from paper everywhere lets the loops below write ink pixels only.
  ScreenImage image{kWidth_px, kHeight_px,
                    std::vector<std::uint32_t>(std::size_t{kWidth_px} * kHeight_px, kTextPaper)};
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      // Plain char may be signed, so the cast keeps codes above 127 from turning negative.
      const std::uint8_t* glyph =
          ConsoleGlyph8x16(static_cast<unsigned char>(console.CharAt(column, row)));
      const bool cursor_here = column == console.CursorColumn() && row == console.CursorRow();
      for (int y = 0; y < kGlyphHeight_px; ++y) {
        const bool underline = cursor_here && y >= kCursorFirstRow_px;
        const int top = (row - 1) * kGlyphHeight_px + y;
        for (int x = 0; x < kGlyphWidth_px; ++x) {
          const bool ink = underline || (glyph[y] & (0x80 >> x)) != 0;
          if (ink) {
            const int left = (column - 1) * kGlyphWidth_px + x;
            // Row 25, column 80, y = 15, x = 7 gives 399 * 640 + 639 = 255999, the last of the
            // 256000 pixels.
            image.argb[static_cast<std::size_t>(top * kWidth_px + left)] = kTextInk;
          }
        }
      }
    }
  }
  return image;
}

}  // namespace fiab
