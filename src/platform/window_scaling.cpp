#include "platform/window_scaling.h"

#include <algorithm>
#include <cassert>

namespace fiab {
namespace {

// The largest 4:3 rectangle centred in the drawing area.
PixelRect LetterboxOf(int output_width_px, int output_height_px) {
  int width_px = output_width_px;
  int height_px = output_width_px * 3 / 4;
  if (height_px > output_height_px) {
    height_px = output_height_px;
    width_px = output_height_px * 4 / 3;
  }
  return {(output_width_px - width_px) / 2, (output_height_px - height_px) / 2, width_px,
          height_px};
}

// The largest whole factor that keeps the enlarged size within the shown
// size; a picture larger than the area keeps its own size (factor 1).
int WholeFactor(int picture_px, int shown_px) { return std::max(1, shown_px / picture_px); }

}  // namespace

SharpScaling SharpScalingOf(int picture_width_px, int picture_height_px, int output_width_px,
                            int output_height_px) {
  assert(picture_width_px > 0 && picture_height_px > 0);
  assert(output_width_px > 0 && output_height_px > 0);
  SharpScaling scaling;
  scaling.shown = LetterboxOf(output_width_px, output_height_px);
  scaling.whole_width_px = picture_width_px * WholeFactor(picture_width_px, scaling.shown.width_px);
  scaling.whole_height_px =
      picture_height_px * WholeFactor(picture_height_px, scaling.shown.height_px);
  return scaling;
}

}  // namespace fiab
