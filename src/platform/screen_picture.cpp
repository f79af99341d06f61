/*
 * Turns a ScreenSnapshot into RGB pixels, with nothing kept between calls. PaintPicture chooses a
 * painter by what the snapshot shows, and each painter sets the picture's size and refills its
 * pixels completely, so no trace of an earlier frame survives. Graphics pixels go one to one
 * through a small colour table, while console cells are expanded from font glyphs over a blank
 * page.
 */
#include "platform/screen_picture.h"

#include <cassert>

#include "raster/console_font.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

constexpr int kGlyphWidth_px = 8;
constexpr int kGlyphHeight_px = 16;
constexpr int kCursorFirstRow_px = 14;  // the cursor underlines the last two rows of a cell
constexpr Rgb kTextInk = {170, 170, 170};
constexpr Rgb kTextPaper = {0, 0, 0};

// PaintConsole uses the picture width as its row stride, so 80 * 8 must be 640 and 25 * 16 must be
// 400, or glyphs would land in the wrong place.
static_assert(TextConsole::kColumns * kGlyphWidth_px == kConsolePictureWidth_px);
static_assert(TextConsole::kRows * kGlyphHeight_px == kConsolePictureHeight_px);

void PaintGraphics(const ScreenSnapshot& snapshot, ShadeSet shades, RgbPicture& picture) {
  // Four colour indices at most: look each up once.
  Rgb colours[4];
  for (int index = 0; index < 4; ++index) {
    colours[index] = ColourOf(snapshot.mode, index, snapshot.background_shade, shades);
  }
  picture.width_px = snapshot.width_px;
  picture.height_px = snapshot.height_px;
  picture.pixels.clear();
  // The mask keeps the lookup inside the four entries: an index of 5 would read entry 1.
  for (const std::uint8_t index : snapshot.pixels) picture.pixels.push_back(colours[index & 3]);
}

void PaintConsole(const ScreenSnapshot& snapshot, RgbPicture& picture) {
  assert(snapshot.cells.size() == std::size_t{TextConsole::kColumns} * TextConsole::kRows);
  picture.width_px = kConsolePictureWidth_px;
  picture.height_px = kConsolePictureHeight_px;
  picture.pixels.assign(std::size_t{kConsolePictureWidth_px} * kConsolePictureHeight_px,
                        kTextPaper);
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      // Rows and columns count from 1, cells from 0: row 2, column 3 is cell 82.
      const std::size_t cell =
          std::size_t(row - 1) * TextConsole::kColumns + std::size_t(column - 1);
      const std::uint8_t* glyph =
          ConsoleGlyph8x16(static_cast<unsigned char>(snapshot.cells[cell]));
      // A left-out cursor is 0, 0, which matches no cell because both loops start at 1.
      const bool cursor_here = column == snapshot.cursor_column && row == snapshot.cursor_row;
      for (int y = 0; y < kGlyphHeight_px; ++y) {
        const bool underline = cursor_here && y >= kCursorFirstRow_px;
        // For row 2, column 3, y = 5 this is (16 + 5) * 640 + 16 = 13456.
        const std::size_t line_start =
            std::size_t((row - 1) * kGlyphHeight_px + y) * kConsolePictureWidth_px +
            std::size_t((column - 1) * kGlyphWidth_px);
        for (int x = 0; x < kGlyphWidth_px; ++x) {
          // The highest bit is the leftmost pixel: a glyph byte of 0xC0 inks x = 0 and x = 1.
          if (underline || (glyph[y] & (0x80 >> x)) != 0) {
            picture.pixels[line_start + std::size_t(x)] = kTextInk;
          }
        }
      }
    }
  }
}

}  // namespace

void PaintPicture(const ScreenSnapshot& snapshot, ShadeSet shades, RgbPicture& picture) {
  if (snapshot.showing == Showing::kGraphics) {
    PaintGraphics(snapshot, shades, picture);
  } else {
    PaintConsole(snapshot, picture);
  }
}

}  // namespace fiab
