#include "platform/window_scaling.h"

#include <gtest/gtest.h>

namespace fiab {
namespace {

struct ScalingCase {
  int picture_width_px, picture_height_px;
  int output_width_px, output_height_px;
  PixelRect shown;
  int whole_width_px, whole_height_px;
};

// One row per picture in a window: the picture, the window's drawing area,
// the 4:3 rectangle it fills and the size after the whole factors.
constexpr ScalingCase kScalingCases[] = {
    // The window's first size: 320x200 by 3 and 3, the rest (600 to 720) filtered.
    {320, 200, 960, 720, {0, 0, 960, 720}, 960, 600},
    {640, 200, 960, 720, {0, 0, 960, 720}, 640, 600},
    {640, 400, 960, 720, {0, 0, 960, 720}, 640, 400},
    // Wider than 4:3: black bars left and right.
    {320, 200, 1920, 1080, {240, 0, 1440, 1080}, 1280, 1000},
    {640, 200, 1920, 1080, {240, 0, 1440, 1080}, 1280, 1000},
    {640, 400, 1920, 1080, {240, 0, 1440, 1080}, 1280, 800},
    // Taller than 4:3: bars above and below.
    {320, 200, 800, 1000, {0, 200, 800, 600}, 640, 600},
    // An exact multiple needs no filtering at all.
    {320, 200, 1280, 960, {0, 0, 1280, 960}, 1280, 800},
    {320, 240, 1280, 960, {0, 0, 1280, 960}, 1280, 960},
    // The smallest window: a picture larger than the area keeps its own size.
    {640, 400, 320, 240, {0, 0, 320, 240}, 640, 400},
    {320, 200, 320, 240, {0, 0, 320, 240}, 320, 200},
    // An odd size centres by whole pixels.
    {320, 200, 1001, 700, {34, 0, 933, 700}, 640, 600},
};

TEST(WindowScaling, WholeFactorsFirstThenTheRestInto43) {
  for (const ScalingCase& row : kScalingCases) {
    const SharpScaling scaling = SharpScalingOf(row.picture_width_px, row.picture_height_px,
                                                row.output_width_px, row.output_height_px);
    const std::string name =
        std::to_string(row.picture_width_px) + "x" + std::to_string(row.picture_height_px) +
        " in " + std::to_string(row.output_width_px) + "x" + std::to_string(row.output_height_px);
    EXPECT_EQ(scaling.shown, row.shown) << name;
    EXPECT_EQ(scaling.whole_width_px, row.whole_width_px) << name;
    EXPECT_EQ(scaling.whole_height_px, row.whole_height_px) << name;
  }
}

TEST(WindowScaling, WholeSizeNeverPassesTheShownSizeUnlessThePictureDoes) {
  // A sweep of window sizes: the whole factors are the largest that fit.
  for (const auto& [width_px, height_px] : {std::pair{320, 200}, {640, 200}, {640, 400}}) {
    for (int output_width_px = 320; output_width_px <= 2600; output_width_px += 37) {
      for (int output_height_px = 240; output_height_px <= 1700; output_height_px += 53) {
        const SharpScaling s =
            SharpScalingOf(width_px, height_px, output_width_px, output_height_px);
        ASSERT_LE(s.shown.x_px + s.shown.width_px, output_width_px);
        ASSERT_LE(s.shown.y_px + s.shown.height_px, output_height_px);
        ASSERT_LE(std::abs(s.shown.width_px * 3 - s.shown.height_px * 4), 4);
        const int factor_x = s.whole_width_px / width_px;
        const int factor_y = s.whole_height_px / height_px;
        ASSERT_EQ(s.whole_width_px, factor_x * width_px);
        ASSERT_EQ(s.whole_height_px, factor_y * height_px);
        ASSERT_TRUE(factor_x == 1 || s.whole_width_px <= s.shown.width_px);
        ASSERT_TRUE(factor_y == 1 || s.whole_height_px <= s.shown.height_px);
        ASSERT_GT((factor_x + 1) * width_px, s.shown.width_px);
        ASSERT_GT((factor_y + 1) * height_px, s.shown.height_px);
      }
    }
  }
}

}  // namespace
}  // namespace fiab
