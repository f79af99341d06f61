/*
 * Checks text on the graphics screen: its measured size, its pixels, direction, justification and
 * clipping, and at the end the glyph tables behind the fonts. Drawn sets colour, style and
 * justification on a new device before it puts out the string, and InkOf reduces the screen to a
 * bounding box and a pixel count. Stroked text is judged mainly by where its ink falls, while
 * bitmap text can be compared bit by bit with its glyphs. Many tests run over kFonts, so that both
 * kinds of font keep the same rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/graphics_device.h"
#include "raster/bitmap_font.h"
#include "raster/console_font.h"

namespace fiab {
namespace {

// The bounding box of every pixel that is not colour 0.
struct Ink {
  // The box starts reversed, so the first inked pixel sets all four sides. On a blank screen it
  // stays reversed, and `pixels` is 0.
  int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
  int pixels = 0;
  // Dividing by 2.0 keeps the half: ink from 10 to 13 has its centre at 11.5.
  double CentreX() const { return (x1 + x2) / 2.0; }
  double CentreY() const { return (y1 + y2) / 2.0; }
};

Ink InkOf(const GraphicsDevice& device) {
  Ink ink;
  const Framebuffer& screen = device.framebuffer();
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (screen.At(x, y) == 0) continue;
      ink.x1 = std::min(ink.x1, x), ink.x2 = std::max(ink.x2, x);
      ink.y1 = std::min(ink.y1, y), ink.y2 = std::max(ink.y2, y);
      ++ink.pixels;
    }
  }
  return ink;
}

// The defaults make a style of just font and size horizontal, with the point at the upper left of
// the text.
struct Style {
  Font font;
  int size;
  TextDirection direction = TextDirection::kHorizontal;
  HorizontalJustify horizontal = HorizontalJustify::kLeft;
  VerticalJustify vertical = VerticalJustify::kTop;
};

// The colour must not be 0 if the result goes to InkOf, which takes 0 for background.
GraphicsDevice Drawn(const Style& style, int x, int y, std::string_view text, int colour = 3) {
  GraphicsDevice device;
  device.SetColour(colour);
  device.SetTextStyle(style.font, style.direction, style.size);
  device.SetTextJustify(style.horizontal, style.vertical);
  device.OutTextXY(x, y, text);
  return device;
}

const Style kSmall4{Font::kSmallStroked, 4};
const Style kFonts[] = {
    {Font::kBitmap, 1},       {Font::kBitmap, 2},       kSmall4,
    {Font::kSmallStroked, 5}, {Font::kLargeStroked, 2}, {Font::kLargeStroked, 5}};

TEST(GraphicsTextHeight, IsTheFontsHeightWhateverTheString) {
  struct Case {
    Font font;
    int size, height_px;
  };
  // One row a font and size: its height. The viewer's 21 lines a page rest on
  // the small font's 9 pixels at size 4.
  const Case kCases[] = {{Font::kBitmap, 1, 8},        {Font::kBitmap, 3, 24},
                         {Font::kSmallStroked, 4, 9},  {Font::kSmallStroked, 5, 11},
                         {Font::kLargeStroked, 2, 11}, {Font::kLargeStroked, 5, 28}};
  for (const Case& c : kCases) {
    GraphicsDevice device;
    device.SetTextStyle(c.font, TextDirection::kHorizontal, c.size);
    // A blank, an empty string, a descender and a long string: none of them may change the height.
    for (const std::string_view text : {" ", "", "Agy", "MMMMMMMMMM"}) {
      EXPECT_EQ(device.TextHeight(text), c.height_px) << static_cast<int>(c.font) << c.size;
    }
  }
}

TEST(GraphicsTextWidth, TheProgramsLongestTextsFitTheirPlaces) {
  struct Case {
    Font font;
    int size;
    std::string_view text;
    int max_width_px;
  };
  // One row a text of the program: font, size and the room it has.
  const Case kCases[] = {
      {Font::kSmallStroked, 4, "Instructiuni pentru utilizarea programului", 300},
      {Font::kSmallStroked, 5, "Densitatea de repartitie f(t)", 290},
      {Font::kSmallStroked, 5, "Functia de fiabilitate R(t)", 290},
      {Font::kLargeStroked, 5, "de FIABILITATE", 300},
      {Font::kLargeStroked, 5, "pentru calculul", 300},
      {Font::kLargeStroked, 2, "de fiabilitate", 140},
      {Font::kBitmap, 1, "Rulare program...", 140},
  };
  for (const Case& c : kCases) {
    // Starting at x = 10, even the widest room of 300 ends at 309, so the screen edge cannot cut
    // the ink short and hide a text that is too wide.
    const GraphicsDevice device = Drawn({c.font, c.size}, 10, 50, c.text);
    const Ink ink = InkOf(device);
    EXPECT_LE(device.TextWidth(c.text), c.max_width_px) << c.text;
    EXPECT_LE(ink.x2 - ink.x1 + 1, c.max_width_px) << c.text;
    EXPECT_GT(ink.x2 - ink.x1, c.max_width_px / 2) << c.text;  // not shrunk to nothing
  }
}

TEST(GraphicsTextWidth, IsTheAdvanceOfTheString) {
  for (const Style& style : kFonts) {
    GraphicsDevice device;
    device.SetTextStyle(style.font, TextDirection::kHorizontal, style.size);
    EXPECT_EQ(device.TextWidth(""), 0);
    const int blank = device.TextWidth(" ");
    EXPECT_GT(blank, 0);
    // A blank's width rounded by up to half a pixel differs by up to 5 over ten blanks.
    EXPECT_NEAR(device.TextWidth("          "), 10 * blank, 5);
    EXPECT_GT(device.TextWidth("MM"), device.TextWidth("M"));
  }
  GraphicsDevice bitmap;
  // A new device starts with the bitmap font at size 1: four characters of 8 pixels.
  EXPECT_EQ(bitmap.TextWidth("HELP"), 32);
}

TEST(GraphicsText, BitmapFontDrawsTheGlyphBitsScaledBySize) {
  for (const int size : {1, 2}) {
    const GraphicsDevice device = Drawn({Font::kBitmap, size}, 20, 30, "A");
    const std::uint8_t* rows = BitmapGlyph8x8('A');
    // The area reaches past the 16x16 pixels of the larger glyph on every side, so ink outside the
    // glyph is caught too.
    for (int y = 20; y < 50 + 16; ++y) {
      for (int x = 10; x < 40 + 16; ++x) {
        const int column = (x - 20) / size, row = (y - 30) / size;
        // x and y need their own tests, because integer division rounds towards zero: at size 2, x
        // = 19 gives (19 - 20) / 2 = 0, which looks like the first column.
        const bool inside = x >= 20 && y >= 30 && column < 8 && row < 8;
        // `inside` comes first so that `rows` is not read outside its 8 bytes. The top bit is the
        // leftmost pixel: column 0 shifts by 7, column 7 by 0.
        const bool set = inside && (rows[row] >> (7 - column) & 1) != 0;
        ASSERT_EQ(device.framebuffer().At(x, y), set ? 3 : 0) << size << ": " << x << "," << y;
      }
    }
  }
}

TEST(GraphicsText, UpwardBitmapTextIsTheHorizontalOneTurnedCounterClockwise) {
  const GraphicsDevice flat = Drawn({Font::kBitmap, 1}, 0, 0, "Fa7");
  const GraphicsDevice upward = Drawn({Font::kBitmap, 1, TextDirection::kUpward}, 100, 50, "Fa7");
  // Text pixel (u along, v down) lands at (100 + v, 50 + 23 - u).
  for (int v = 0; v < 8; ++v) {
    for (int u = 0; u < 24; ++u) {
      // The three characters are 24 pixels long, so the first column lands at the bottom, y = 73,
      // and the last at y = 50.
      ASSERT_EQ(upward.framebuffer().At(100 + v, 73 - u), flat.framebuffer().At(u, v))
          << u << "," << v;
    }
  }
  // Equal counts show that the upward text has no ink outside the area compared above.
  EXPECT_EQ(InkOf(upward).pixels, InkOf(flat).pixels);
}

TEST(GraphicsText, UpwardStrokedTextHasTheRotatedFootprint) {
  for (const Style& style : kFonts) {
    if (style.font == Font::kBitmap) continue;
    const Ink flat = InkOf(Drawn(style, 20, 20, "Maxz=1"));
    Style turned = style;
    turned.direction = TextDirection::kUpward;
    // With bottom justification the text starts at y = 195 and runs up from there, which leaves
    // room for the largest font.
    turned.vertical = VerticalJustify::kBottom;
    const Ink upward = InkOf(Drawn(turned, 150, 195, "Maxz=1"));
    // Turning swaps width and height; one pixel is allowed for rounding.
    EXPECT_NEAR(upward.x2 - upward.x1, flat.y2 - flat.y1, 1) << style.size;
    EXPECT_NEAR(upward.y2 - upward.y1, flat.x2 - flat.x1, 1) << style.size;
    // Reading upwards: the first letter at the bottom, its top to the left.
    const Ink first = InkOf(Drawn(turned, 150, 195, "M"));
    // The first letter alone ends on the same bottom row as the whole string, which shows that the
    // text does not read downwards.
    EXPECT_NEAR(first.y2, upward.y2, 1) << style.size;
    EXPECT_EQ(first.x1, 150) << style.size;
  }
}

TEST(GraphicsText, UpwardLabelLeftAndMiddleStandsOnItsPoint) {
  // The chart screens' upward maxima: left edge at x = 2, middle at y = 40.
  const Ink ink = InkOf(Drawn({Font::kSmallStroked, 4, TextDirection::kUpward,
                               HorizontalJustify::kLeft, VerticalJustify::kMiddle},
                              2, 40, "MaxF=0.952"));
  EXPECT_EQ(ink.x1, 2);
  // The font is 9 pixels high at size 4, and turned upwards that height becomes the width of the
  // label.
  EXPECT_LE(ink.x2, 2 + 9);
  EXPECT_NEAR(ink.CentreY(), 40, 1.0);
}

TEST(GraphicsText, CentredTextIsCentredOnItsPoint) {
  for (const Style& style : kFonts) {
    for (const TextDirection direction : {TextDirection::kHorizontal, TextDirection::kUpward}) {
      Style centred = style;
      centred.direction = direction;
      centred.horizontal = HorizontalJustify::kCentre;
      centred.vertical = VerticalJustify::kMiddle;
      // Capitals and descenders, so the ink spans the font's whole height. The
      // bitmap font keeps its glyphs' last column blank, which moves the ink
      // half a font pixel off centre along the text.
      const Ink ink = InkOf(Drawn(centred, 160, 100, "HEgpH"));
      // The blank column is `size` pixels wide and moves the centre by half of that; another half
      // pixel is for rounding. Size 1 allows 1.0, size 2 allows 1.5.
      const double along_tolerance = style.font == Font::kBitmap ? 0.5 + 0.5 * style.size : 1.0;
      const bool upward = direction == TextDirection::kUpward;
      // Upward text runs along y, so the wider tolerance changes axis with the direction.
      EXPECT_NEAR(ink.CentreX(), 160, upward ? 1.0 : along_tolerance) << style.size << upward;
      EXPECT_NEAR(ink.CentreY(), 100, upward ? along_tolerance : 1.0) << style.size << upward;
    }
  }
}

TEST(GraphicsText, RightAndBottomJustifyEndTheTextAtThePoint) {
  for (const Style& style : kFonts) {
    Style right = style;
    right.horizontal = HorizontalJustify::kRight;
    right.vertical = VerticalJustify::kBottom;
    // The descender of "p" brings the ink down to the bottom of the font, which the checks on y2
    // need.
    const Ink ink = InkOf(Drawn(right, 200, 150, "Ep"));
    EXPECT_LE(ink.x2, 200) << style.size;
    // The ink may stop short of the point, since a glyph can have blank space on its right. The
    // allowance grows with the size: 12 pixels at size 5.
    EXPECT_GE(ink.x2, 200 - 2 * style.size - 2) << style.size;
    EXPECT_LE(ink.y2, 150) << style.size;
    EXPECT_GE(ink.y2, 149 - style.size) << style.size;
  }
}

TEST(GraphicsText, TitleLinesFortyPixelsApartDoNotTouch) {
  const Style centred{Font::kLargeStroked, 5, TextDirection::kHorizontal,
                      HorizontalJustify::kCentre, VerticalJustify::kMiddle};
  const std::string_view kLines[] = {"PROGRAM", "pentru calculul", "indicatorilor",
                                     "de FIABILITATE"};
  int previous_bottom = 1;  // the title's colour-2 frame is at y = 1
  for (int i = 0; i < 4; ++i) {
    // Each line gets its own device, so its box holds no ink from the others. The centres are at y
    // = 20, 60, 100 and 140.
    const Ink ink = InkOf(Drawn(centred, 160, 20 + 40 * i, kLines[i]));
    EXPECT_GT(ink.y1, previous_bottom) << kLines[i];
    EXPECT_GT(ink.x1, 1) << kLines[i];
    EXPECT_LT(ink.x2, 317) << kLines[i];
    previous_bottom = ink.y2;
  }
  Style hint = centred;
  hint.font = Font::kSmallStroked;
  hint.size = 4;
  const Ink bottom = InkOf(Drawn(hint, 160, 190, "Apasati o tasta"));
  // `previous_bottom` still holds the last title line here, so the hint must begin below it.
  EXPECT_GT(bottom.y1, previous_bottom);
  EXPECT_LT(bottom.y2, 198);
}

TEST(GraphicsText, RedrawingInAnotherColourLeavesNoTrace) {
  for (const Style& style : kFonts) {
    // Draws the same string once for each colour, one over the other, and returns the whole screen
    // for comparison.
    auto painted = [&style](std::initializer_list<int> colours) {
      GraphicsDevice device;
      device.SetTextStyle(style.font, TextDirection::kHorizontal, style.size);
      device.SetFillStyle(FillPattern::kSolid, 1);
      device.Bar3D(0, 0, 319, 199, 0, Bar3DTop::kWithout);  // colour 1 under the text
      for (const int colour : colours) {
        device.SetColour(colour);
        device.OutTextXY(10, 60, "Rulare program...");
      }
      return device.framebuffer().pixels;
    };
    const auto once = painted({3});
    // Equality means that the second pass covers each pixel of the first, so a text can be
    // recoloured by drawing it again. Glyph pixels that depended on the colour, or edges blended
    // with what is below, would break this.
    EXPECT_EQ(painted({2, 3}), once) << style.size;
    EXPECT_EQ(std::count(once.begin(), once.end(), 2), 0);
    // Makes sure that there was text at all; two empty pictures would be equal too.
    EXPECT_GT(std::count(once.begin(), once.end(), 3), 0);
  }
}

TEST(GraphicsText, CodesOutsidePrintableAsciiDrawNothingButAdvance) {
  for (const Style& style : kFonts) {
    // The literal is split because a hex escape takes every hex digit that follows, so "\x7FB"
    // would be read as one code. The three odd codes stand against three blanks.
    const GraphicsDevice odd = Drawn(style, 10, 60,
                                     "A\x01\xE9\x7F"
                                     "B");
    const GraphicsDevice blanks = Drawn(style, 10, 60, "A   B");
    EXPECT_EQ(odd.framebuffer().pixels, blanks.framebuffer().pixels) << style.size;
    GraphicsDevice device;
    device.SetTextStyle(style.font, TextDirection::kHorizontal, style.size);
    EXPECT_EQ(device.TextWidth("A\x01\xE9\x7F"
                               "B"),
              device.TextWidth("A   B"));
  }
}

TEST(GraphicsText, ClipsToTheWindowAndAcceptsAnyPositionOrSize) {
  for (const Style& style : kFonts) {
    GraphicsDevice device;
    device.SetTextStyle(style.font, TextDirection::kHorizontal, style.size);
    ASSERT_TRUE(device.SetViewport(0, 0, 50, 50, Clip::kOn));
    // The text starts at x = 30 and is longer than the 21 columns left in the window, so it has to
    // be cut.
    device.OutTextXY(30, 20, "Abandon program");
    const Ink ink = InkOf(device);
    EXPECT_GT(ink.pixels, 0);
    EXPECT_LE(ink.x2, 50);
    device.OutTextXY(INT_MAX, INT_MIN, "Abandon program");
    device.OutTextXY(INT_MIN, INT_MAX, "Abandon program");
    // An unchanged pixel count shows that the two far positions did not wrap round into the
    // window.
    EXPECT_EQ(InkOf(device).pixels, ink.pixels);
  }
  GraphicsDevice huge;
  // Glyph coordinates at this size go beyond the int range. The drawing has only to finish, and
  // the measured sizes have to stay large and positive instead of wrapping below zero.
  huge.SetTextStyle(Font::kLargeStroked, TextDirection::kUpward, INT_MAX);
  huge.SetTextJustify(HorizontalJustify::kCentre, VerticalJustify::kMiddle);
  huge.OutTextXY(160, 100, std::string(300, 'W'));
  EXPECT_GT(huge.TextHeight("W"), 100);
  EXPECT_GT(huge.TextWidth(std::string(300, 'W')), 10000);
}

TEST(ConsoleFont, MapsCodesThroughTheFontsUnicodeTable) {
  // Takes the number of rows, because the two fonts have glyphs of 16 and 8 bytes.
  auto blank = [](const std::uint8_t* rows, int count) {
    return std::all_of(rows, rows + count, [](std::uint8_t row) { return row == 0; });
  };
  EXPECT_TRUE(blank(ConsoleGlyph8x16(' '), 16));
  EXPECT_TRUE(blank(ConsoleGlyph8x16(1), 16));
  EXPECT_FALSE(blank(ConsoleGlyph8x16('A'), 16));
  EXPECT_FALSE(blank(ConsoleGlyph8x16(0xE9), 16));  // e acute, from the Latin-1 half
  // The accented letter must have a glyph of its own and not fall back on the plain one.
  EXPECT_FALSE(
      std::equal(ConsoleGlyph8x16('e'), ConsoleGlyph8x16('e') + 16, ConsoleGlyph8x16(0xE9)));
  // 'I' is one centred vertical bar with serifs: the middle rows agree.
  const std::uint8_t* i = ConsoleGlyph8x16('I');
  EXPECT_EQ(i[6], i[7]);
  // Two blank rows would agree as well, so the bar must also have ink.
  EXPECT_NE(i[6], 0);
  EXPECT_FALSE(blank(BitmapGlyph8x8('A'), 8));
  EXPECT_TRUE(blank(BitmapGlyph8x8(' '), 8));
}

}  // namespace
}  // namespace fiab
