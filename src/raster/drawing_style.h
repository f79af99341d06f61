#pragma once

namespace fiab {

// The drawing state's settings, shared by the graphics device and the raster
// operations below it.
enum class Clip { kOff, kOn };
enum class LineThickness { kNormal = 1, kThick = 3 };
// Fill patterns by their classic numbers: 1 solid, 10 wide dots, 11 close dots.
enum class FillPattern { kSolid = 1, kWideDots = 10, kCloseDots = 11 };
enum class Bar3DTop { kWithout, kDrawn };
// Font 0 is the 8x8 bitmap font (size 1); 1 the large stroked font (sizes 2
// and 5); 2 the small stroked font (sizes 4 and 5).
enum class Font { kBitmap = 0, kLargeStroked = 1, kSmallStroked = 2 };
enum class TextDirection { kHorizontal = 0, kUpward = 1 };
// Justification is in screen axes whatever the direction: the point given is
// that edge (or the middle) of the text's bounding box.
enum class HorizontalJustify { kLeft = 0, kCentre = 1, kRight = 2 };
enum class VerticalJustify { kBottom = 0, kMiddle = 1, kTop = 2 };

}  // namespace fiab
