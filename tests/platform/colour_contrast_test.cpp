// The readable shades against the luminance contrast a reader needs: 4.5:1
// for text on its background (the WCAG level for body text), as normal eyes
// and as red-green colour-blind eyes see the colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/palette.h"

namespace fiab {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// sRGB channel to linear light.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// How an eye sees linear light: one matrix a kind of vision (Machado, Oliveira
// and Fernandes 2009, full severity), applied before the luminance is taken.
constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};

// Relative luminance as WCAG defines it, of the colour as that eye sees it.
double Luminance(const Rgb& colour, const Matrix& vision) {
  const double rgb[3] = {Linear(colour.r), Linear(colour.g), Linear(colour.b)};
  double seen[3];
  for (std::size_t i = 0; i < 3; ++i) {
    seen[i] =
        std::clamp(vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2], 0.0, 1.0);
  }
  return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

double ContrastRatio(const Rgb& a, const Rgb& b, const Matrix& vision) {
  const double la = Luminance(a, vision);
  const double lb = Luminance(b, vision);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ColourContrast, RatioFollowsTheWcagDefinition) {
  // Black on white is 21:1, a colour on itself 1:1, mid grey 0x77 on white 4.48:1.
  EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}, kNormal), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio({0, 170, 0}, {0, 170, 0}, kNormal), 1.0, 1e-12);
  EXPECT_NEAR(ContrastRatio({119, 119, 119}, {255, 255, 255}, kNormal), 4.48, 0.005);
  // The old light red on green, which red-green colour-blind eyes cannot read.
  EXPECT_NEAR(ContrastRatio({255, 85, 85}, {0, 170, 0}, kNormal), 1.01, 0.005);
}

struct ContrastCase {
  GraphicsMode mode;
  int background_shade;
  int index_a;
  int index_b;
  double minimum_ratio;
};

// One row per pair of colours that meet on a screen: the screen, its
// background shade, the two colour indices and the smallest ratio allowed.
// Text (indices 2 and 3) needs 4.5:1 on the background; the two text colours
// meet in the menus (the highlighted item among the others), where they must
// differ clearly but cannot both reach 4.5:1 on a green that is not black, so
// they differ in hue as well; the lines of index 1 need 3:1, as graphics do.
constexpr ContrastCase kContrastCases[] = {
    {GraphicsMode::kMedium320x200, 2, 2, 0, 4.5}, {GraphicsMode::kMedium320x200, 2, 3, 0, 4.5},
    {GraphicsMode::kMedium320x200, 2, 2, 3, 2.0}, {GraphicsMode::kMedium320x200, 2, 1, 0, 3.0},
    {GraphicsMode::kMedium320x200, 0, 2, 0, 4.5}, {GraphicsMode::kMedium320x200, 0, 3, 0, 4.5},
    {GraphicsMode::kHigh640x200, 0, 1, 0, 4.5},   {GraphicsMode::kHigh640x200, 2, 1, 0, 4.5},
};

TEST(ColourContrast, ReadableShadesReachTheirRatiosForEveryEye) {
  const Matrix* kVisions[] = {&kNormal, &kProtanopia, &kDeuteranopia};
  for (const ContrastCase& row : kContrastCases) {
    const Rgb a = ColourOf(row.mode, row.index_a, row.background_shade, ShadeSet::kReadable);
    const Rgb b = ColourOf(row.mode, row.index_b, row.background_shade, ShadeSet::kReadable);
    for (const Matrix* vision : kVisions) {
      EXPECT_GE(ContrastRatio(a, b, *vision), row.minimum_ratio)
          << "indices " << row.index_a << " and " << row.index_b << " on shade "
          << row.background_shade << ", vision " << (vision - kVisions[0]);
    }
  }
}

}  // namespace
}  // namespace fiab
