/*
 * Checks how colour indices and shade numbers turn into RGB values, for both shade sets and both
 * graphics modes. The first tests pin the sixteen standard shades to literal colours, and the
 * later ones use StandardShade as their yardstick, so a failure there is best read first. ShadeOf
 * is then compared with StandardShade, and ColourOf with both. The green background, shade 2, gets
 * the closest look because it is the one shade the readable set alters.
 */
#include "platform/palette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

namespace fiab {
namespace {

bool operator==(const Rgb& a, const Rgb& b) {
  return std::tie(a.r, a.g, a.b) == std::tie(b.r, b.g, b.b);
}

// Adds up the differences of the three channels, so equal colours give 0 and black against white
// gives 765.
int Distance(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(Palette, StandardShadesAreTheRgbiColours) {
  struct Case {
    int shade;
    Rgb rgb;
  };
  // One row a shade number and its colour.
  const Case kCases[] = {{0, {0, 0, 0}},    {1, {0, 0, 170}},     {2, {0, 170, 0}},
                         {4, {170, 0, 0}},  {6, {170, 85, 0}},    {7, {170, 170, 170}},
                         {8, {85, 85, 85}}, {14, {255, 255, 85}}, {15, {255, 255, 255}}};
  for (const Case& c : kCases) EXPECT_TRUE(StandardShade(c.shade) == c.rgb) << c.shade;
  std::set<std::tuple<int, int, int>> distinct;
  for (int shade = 0; shade < 16; ++shade) {
    const Rgb rgb = StandardShade(shade);
    distinct.insert({rgb.r, rgb.g, rgb.b});
  }
  EXPECT_EQ(distinct.size(), 16u);
  // Shade numbers outside 0 to 15 wrap round by sixteen: 18 becomes 2 and -1 becomes 15.
  EXPECT_TRUE(StandardShade(18) == StandardShade(2));
  EXPECT_TRUE(StandardShade(-1) == StandardShade(15));
}

constexpr ShadeSet kBothSets[] = {ShadeSet::kReadable, ShadeSet::kClassic};

TEST(Palette, IndexZeroShowsTheBackgroundShadeInBothModes) {
  for (const ShadeSet set : kBothSets) {
    for (const GraphicsMode mode : {GraphicsMode::kMedium320x200, GraphicsMode::kHigh640x200}) {
      for (int shade = 0; shade < 16; ++shade) {
        EXPECT_TRUE(ColourOf(mode, 0, shade, set) == ShadeOf(set, shade)) << shade;
      }
    }
  }
}

TEST(Palette, ReadableSetChangesOnlyTheGreenBackground) {
  for (int shade = 0; shade < 16; ++shade) {
    EXPECT_TRUE(ShadeOf(ShadeSet::kClassic, shade) == StandardShade(shade)) << shade;
    if (shade != 2) {
      EXPECT_TRUE(ShadeOf(ShadeSet::kReadable, shade) == StandardShade(shade)) << shade;
    }
  }
  const Rgb green = ShadeOf(ShadeSet::kReadable, 2);
  EXPECT_FALSE(green == StandardShade(2));
  // Still a green: green is its strongest channel.
  EXPECT_GT(green.g, green.r);
  EXPECT_GT(green.g, green.b);
  // The wrap comes before the replacement, so 18 gives the altered green and not the standard one.
  EXPECT_TRUE(ShadeOf(ShadeSet::kReadable, 18) == green);
}

TEST(Palette, ClassicSetKeepsLightGreenLightRedAndYellow) {
  const int kClassicShades[] = {10, 12, 14};  // of indices 1, 2, 3
  for (int index = 1; index <= 3; ++index) {
    EXPECT_TRUE(ColourOf(GraphicsMode::kMedium320x200, index, 2, ShadeSet::kClassic) ==
                StandardShade(kClassicShades[index - 1]))
        << index;
  }
}

TEST(Palette, FourColourIndicesStayReadableOnTheGreenBackground) {
  for (const ShadeSet set : kBothSets) {
    const Rgb green = ShadeOf(set, 2);
    std::set<std::tuple<int, int, int>> distinct;
    for (int index = 1; index <= 3; ++index) {
      const Rgb rgb = ColourOf(GraphicsMode::kMedium320x200, index, 2, set);
      // The background shade must not leak into indices 1 to 3: over shade 0 they look the same as
      // over shade 2.
      EXPECT_TRUE(ColourOf(GraphicsMode::kMedium320x200, index, 0, set) == rgb) << index;
      // In the classic set index 3 is yellow {255, 255, 85} and the green is {0, 170, 0}, which
      // makes 255 + 85 + 85 = 425, well above the limit.
      EXPECT_GE(Distance(rgb, green), 250) << index;
      EXPECT_GE(Distance(rgb, StandardShade(0)), 250) << index;
      distinct.insert({rgb.r, rgb.g, rgb.b});
    }
    EXPECT_EQ(distinct.size(), 3u);
  }
}

TEST(Palette, TwoColourScreenShowsIndexOneWhite) {
  EXPECT_TRUE(ColourOf(GraphicsMode::kHigh640x200, 1, 2) == StandardShade(15));
  EXPECT_TRUE(ColourOf(GraphicsMode::kHigh640x200, 3, 0) == StandardShade(15));
  // Here the lowest bit of the index decides: 3 shows white like 1, while 2 shows the background
  // shade like 0.
  EXPECT_TRUE(ColourOf(GraphicsMode::kHigh640x200, 2, 4) == StandardShade(4));
  EXPECT_TRUE(ColourOf(GraphicsMode::kHigh640x200, 1, 0, ShadeSet::kClassic) == StandardShade(15));
}

}  // namespace
}  // namespace fiab
