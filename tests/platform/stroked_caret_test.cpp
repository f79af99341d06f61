// The stroked fonts draw '^' as a caret, as formulas such as ita^2 need,
// not as the upward arrow the font files hold under that code.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/graphics_device.h"
#include "raster/stroked_font.h"

namespace fiab {
namespace {

struct FontCase {
  const StrokedFontData* data;
  Font font;
  const char* name;
};

// One row per stroked font.
const FontCase kFontCases[] = {
    {&kRomanSimplexFont, Font::kSmallStroked, "small"},
    {&kRomanTriplexFont, Font::kLargeStroked, "large"},
};

TEST(StrokedCaret, IsOneStrokeUpToTheCapLineAndDownAgain) {
  for (const FontCase& row : kFontCases) {
    const StrokedGlyph& caret = StrokedGlyphFor(*row.data, '^');
    ASSERT_EQ(caret.vertex_count, 3) << row.name;
    const StrokeVertex* v = row.data->vertices + caret.first_vertex;
    // No pen lift, so no shaft and no second head: a single ^ stroke.
    for (int i = 0; i < 3; ++i) EXPECT_NE(v[i].x, kPenUp) << row.name;
    EXPECT_EQ(v[1].x, 0) << row.name;
    EXPECT_EQ(v[1].y, kStrokeCapLineUnits) << row.name;
    EXPECT_EQ(v[0].x, -v[2].x) << row.name;
    EXPECT_LT(v[0].x, 0) << row.name;
    EXPECT_EQ(v[0].y, v[2].y) << row.name;
    EXPECT_GT(v[0].y, v[1].y) << row.name;
    // It stays in the upper half of the line, far above the baseline.
    EXPECT_LT(v[0].y, 0) << row.name;
    EXPECT_LE(caret.left, v[0].x) << row.name;
    EXPECT_GE(caret.right, v[2].x) << row.name;
  }
}

TEST(StrokedCaret, NeighbouringGlyphsKeepTheirStrokes) {
  // The replacement touches '^' only: ']' before it and '_' after it still
  // read from their own vertices, and a glyph's vertices follow the previous one's.
  for (const FontCase& row : kFontCases) {
    const StrokedGlyph& before = StrokedGlyphFor(*row.data, ']');
    const StrokedGlyph& caret = StrokedGlyphFor(*row.data, '^');
    const StrokedGlyph& after = StrokedGlyphFor(*row.data, '_');
    EXPECT_EQ(before.first_vertex + before.vertex_count, caret.first_vertex) << row.name;
    EXPECT_EQ(caret.first_vertex + caret.vertex_count, after.first_vertex) << row.name;
    // The underscore lies on one row at the bottom.
    const StrokeVertex* v = row.data->vertices + after.first_vertex;
    EXPECT_GT(v[0].y, 0) << row.name;
  }
}

TEST(StrokedCaret, DrawnCaretLeavesTheLowerPartOfTheLineEmpty) {
  GraphicsDevice device;
  device.SetTextStyle(Font::kSmallStroked, TextDirection::kHorizontal, 5);
  device.SetTextJustify(HorizontalJustify::kLeft, VerticalJustify::kTop);
  device.OutTextXY(10, 10, "^");
  const int height_px = device.TextHeight("^");
  const Framebuffer& screen = device.framebuffer();
  int top = INT_MAX;
  int bottom = INT_MIN;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (screen.At(x, y) == 0) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_NE(top, INT_MAX);
  EXPECT_EQ(top, 10);  // the apex on the cap line
  // An arrow's shaft would reach the baseline, two thirds down the text height.
  EXPECT_LT(bottom - 10, height_px / 2);
}

}  // namespace
}  // namespace fiab
