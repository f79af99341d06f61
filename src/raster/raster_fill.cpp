#include "raster/raster_fill.h"

namespace fiab {
namespace {

inline constexpr int kTilePx = 8;

// The tiles, one byte a pixel row from the top, most significant bit on the
// left. Wide dots: one dot in every 8x4 cell, rows staggered. Close dots: one
// in every 4x2 cell, rows staggered.
constexpr std::uint8_t kSolidTile[kTilePx] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr std::uint8_t kWideDotsTile[kTilePx] = {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00};
constexpr std::uint8_t kCloseDotsTile[kTilePx] = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};

const std::uint8_t* TileOf(FillPattern pattern) {
  switch (pattern) {
    case FillPattern::kWideDots:
      return kWideDotsTile;
    case FillPattern::kCloseDots:
      return kCloseDotsTile;
    case FillPattern::kSolid:
      break;
  }
  return kSolidTile;
}

// x mod 8 for any sign of x.
int TileIndex(std::int64_t coordinate) {
  return static_cast<int>(((coordinate % kTilePx) + kTilePx) % kTilePx);
}

}  // namespace

bool FillPatternBit(FillPattern pattern, std::int64_t x, std::int64_t y) {
  const std::uint8_t row = TileOf(pattern)[TileIndex(y)];
  return (row >> (kTilePx - 1 - TileIndex(x)) & 1) != 0;
}

void FillRect(RasterCanvas& canvas, const ScreenRect& rect, FillPattern pattern,
              std::uint8_t fill_colour) {
  const ScreenRect visible = Intersection(rect, canvas.clip());
  for (std::int64_t y = visible.y1; y <= visible.y2; ++y) {
    for (std::int64_t x = visible.x1; x <= visible.x2; ++x) {
      canvas.Plot(x, y, FillPatternBit(pattern, x, y) ? fill_colour : 0);
    }
  }
}

}  // namespace fiab
