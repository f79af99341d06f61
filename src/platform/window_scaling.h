#pragma once

namespace fiab {

struct PixelRect {
  int x_px = 0;
  int y_px = 0;
  int width_px = 0;
  int height_px = 0;

  bool operator==(const PixelRect&) const = default;
};

// How a picture fills a window "sharp bilinear": first enlarged by whole
// factors with nearest-neighbour sampling (every source pixel the same size),
// then filtered smoothly over the small rest into the largest 4:3 rectangle
// centred in the window. So strokes keep one width and circles stay round,
// while the picture still fills the 4:3 area at any window size.
struct SharpScaling {
  PixelRect shown;         // the 4:3 rectangle in the window, black around it
  int whole_width_px = 0;  // the picture enlarged by the whole factors
  int whole_height_px = 0;
};

// For a picture of that size in a drawing area of that size (both at least
// one pixel each way).
SharpScaling SharpScalingOf(int picture_width_px, int picture_height_px, int output_width_px,
                            int output_height_px);

}  // namespace fiab
