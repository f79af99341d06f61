#include "raster/raster_ellipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "raster/framebuffer.h"
#include "raster/raster_canvas.h"

namespace fiab {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

constexpr int kWidth = 640, kHeight = 200;

// The pixels an ellipse sets on a 640x200 screen, clipped to `clip`.
PixelSet Ellipse(int cx, int cy, std::int64_t rx, std::int64_t ry,
                 ScreenRect clip = {0, 0, kWidth - 1, kHeight - 1}) {
  Framebuffer screen(kWidth, kHeight);
  RasterCanvas canvas(screen, clip);
  DrawEllipse(canvas, {cx, cy}, rx, ry, 1);
  PixelSet pixels;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (screen.At(x, y) != 0) pixels.insert({x, y});
    }
  }
  return pixels;
}

// The pixels of a set drawn on an unbounded plane that fall in `clip`.
PixelSet Within(const PixelSet& plane, const ScreenRect& clip) {
  PixelSet visible;
  for (const auto& [x, y] : plane) {
    if (clip.Contains(x, y)) visible.insert({x, y});
  }
  return visible;
}

// The midpoint circle by the book, all eight octants.
PixelSet SteppedCircle(int cx, int cy, int r) {
  PixelSet pixels;
  int x = 0, y = r, d = 1 - r;
  while (x <= y) {
    for (const int sx : {-1, 1}) {
      for (const int sy : {-1, 1}) {
        pixels.insert({cx + sx * x, cy + sy * y});
        pixels.insert({cx + sx * y, cy + sy * x});
      }
    }
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
  return pixels;
}

// A small picture as rows of '#' (set) and '.' (clear), centred on (cx, cy).
PixelSet Drawn(int cx, int cy, const std::vector<std::string>& rows) {
  PixelSet pixels;
  const int half_height = static_cast<int>(rows.size()) / 2;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const int half_width = static_cast<int>(rows[row].size()) / 2;
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      if (rows[row][column] == '#') {
        pixels.insert(
            {cx - half_width + static_cast<int>(column), cy - half_height + static_cast<int>(row)});
      }
    }
  }
  return pixels;
}

TEST(RasterEllipse, EqualRadiiGiveTheSteppedMidpointCircle) {
  for (int r = 0; r <= 99; ++r) {
    EXPECT_EQ(Ellipse(320, 100, r, r), SteppedCircle(320, 100, r)) << r;
  }
  const ScreenRect clip{0, 0, kWidth - 1, kHeight - 1};
  for (int r = 1; r <= 300; r += 7) {
    EXPECT_EQ(Ellipse(10, 190, r, r), Within(SteppedCircle(10, 190, r), clip)) << r;
  }
}

struct DrawnCase {
  std::int64_t rx, ry;
  std::vector<std::string> rows;
};

TEST(RasterEllipse, SmallOutlinesAsDrawnByHand) {
  // clang-format off
  const std::vector<DrawnCase> cases = {
      {2, 1, {".###.",
              "#...#",
              ".###."}},
      {3, 1, {".#####.",
              "#.....#",
              ".#####."}},
      {4, 2, {"..#####..",
              ".#.....#.",
              "#.......#",
              ".#.....#.",
              "..#####.."}},
      {1, 2, {".#.",
              "#.#",
              "#.#",
              "#.#",
              ".#."}},
      {1, 1, {".#.",
              "#.#",
              ".#."}},
      {1, 0, {"###"}},
      {0, 2, {"#", "#", "#", "#", "#"}},
      {0, 0, {"#"}},
  };
  // clang-format on
  for (const DrawnCase& c : cases) {
    EXPECT_EQ(Ellipse(100, 100, c.rx, c.ry), Drawn(100, 100, c.rows)) << c.rx << " x " << c.ry;
  }
}

// Radii covering flat, round and tall shapes, odd and even.
std::vector<std::pair<int, int>> RadiusPairs() {
  std::vector<std::pair<int, int>> pairs;
  for (int rx = 1; rx <= 40; ++rx) {
    for (int ry = 1; ry <= 40; ++ry) pairs.emplace_back(rx, ry);
  }
  for (const auto& pair : {std::pair{90, 37}, {97, 41}, {300, 90}, {250, 3}, {5, 95}}) {
    pairs.push_back(pair);
  }
  return pairs;
}

TEST(RasterEllipse, OutlineIsSymmetricAboutBothAxesAndUnderSwappingThem) {
  constexpr int cx = 320, cy = 100;
  for (const auto& [rx, ry] : RadiusPairs()) {
    if (rx > 99 || ry > 99) continue;  // both orientations must fit the screen
    const PixelSet pixels = Ellipse(cx, cy, rx, ry);
    const PixelSet swapped = Ellipse(cx, cy, ry, rx);
    for (const auto& [x, y] : pixels) {
      EXPECT_TRUE(pixels.count({2 * cx - x, y})) << rx << " x " << ry;
      EXPECT_TRUE(pixels.count({x, 2 * cy - y})) << rx << " x " << ry;
      EXPECT_TRUE(swapped.count({cx + (y - cy), cy + (x - cx)})) << rx << " x " << ry;
    }
    EXPECT_EQ(pixels.size(), swapped.size()) << rx << " x " << ry;
  }
}

// Every pixel lies within half a pixel of the true ellipse, measured along a
// column or a row; every column and every row the ellipse spans holds a
// pixel of it; the pixels form one closed ring (each off the axes touches at
// least two others, all are reached from one) that is nowhere two pixels
// thick.
TEST(RasterEllipse, OutlineFollowsTheCurveAndIsOneClosedThinRing) {
  constexpr int cx = 320, cy = 100;
  for (const auto& [rx, ry] : RadiusPairs()) {
    if (ry > 99) continue;
    SCOPED_TRACE(::testing::Message() << rx << " x " << ry);
    const PixelSet pixels = Ellipse(cx, cy, rx, ry);
    const double a = rx, b = ry;
    for (const auto& [x, y] : pixels) {
      const double dx = std::abs(x - cx), dy = std::abs(y - cy);
      const double curve_y = b * std::sqrt(std::max(0.0, 1 - dx * dx / (a * a)));
      const double curve_x = a * std::sqrt(std::max(0.0, 1 - dy * dy / (b * b)));
      EXPECT_TRUE(std::abs(dy - curve_y) <= 0.5 + 1e-9 || std::abs(dx - curve_x) <= 0.5 + 1e-9)
          << "(" << x - cx << ", " << y - cy << ")";
    }
    std::set<int> columns, rows;
    for (const auto& [x, y] : pixels) {
      columns.insert(x);
      rows.insert(y);
    }
    EXPECT_EQ(columns.size(), static_cast<std::size_t>(2 * rx + 1));
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(2 * ry + 1));

    for (const auto& [x, y] : pixels) {
      int neighbours = 0;
      for (int ny = y - 1; ny <= y + 1; ++ny) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
          if ((nx != x || ny != y) && pixels.count({nx, ny})) ++neighbours;
        }
      }
      // Only the tips of an ellipse narrower than a pixel there end in a spike.
      const bool tip = x == cx || y == cy;
      EXPECT_GE(neighbours, tip ? 1 : 2) << "(" << x - cx << ", " << y - cy << ")";
      const bool square =
          pixels.count({x + 1, y}) && pixels.count({x, y + 1}) && pixels.count({x + 1, y + 1});
      EXPECT_FALSE(square) << "(" << x - cx << ", " << y - cy << ")";
    }
    // One ring: walking from any pixel reaches them all.
    PixelSet reached = {*pixels.begin()};
    std::vector<std::pair<int, int>> frontier = {*pixels.begin()};
    while (!frontier.empty()) {
      const auto [x, y] = frontier.back();
      frontier.pop_back();
      for (int ny = y - 1; ny <= y + 1; ++ny) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
          if (pixels.count({nx, ny}) && reached.insert({nx, ny}).second) {
            frontier.emplace_back(nx, ny);
          }
        }
      }
    }
    EXPECT_EQ(reached.size(), pixels.size());
  }
}

TEST(RasterEllipse, ClippingKeepsTheVisiblePartOfTheSameOutline) {
  const ScreenRect window{100, 50, 180, 120};
  for (const auto& [rx, ry] : RadiusPairs()) {
    const PixelSet whole = Ellipse(140, 85, rx, ry, {0, 0, kWidth - 1, kHeight - 1});
    EXPECT_EQ(Ellipse(140, 85, rx, ry, window), Within(whole, window)) << rx << " x " << ry;
  }
  // An ellipse far larger than the screen still shows its visible arc: the
  // top of one with its centre a million rows below.
  const PixelSet arc = Ellipse(320, 1'000'100, 2'000'000, 1'000'000);
  EXPECT_TRUE(arc.count({320, 100}));
  EXPECT_FALSE(arc.count({320, 99}));
  EXPECT_FALSE(arc.count({320, 101}));
}

TEST(RasterEllipse, NegativeRadiiDrawNothing) {
  for (const auto& [rx, ry] : {std::pair<std::int64_t, std::int64_t>{-1, 2},
                               {2, -1},
                               {-3, -3},
                               {-1, 0},
                               {0, -1},
                               {INT64_MIN / 4, 5}}) {
    EXPECT_TRUE(Ellipse(100, 100, rx, ry).empty()) << rx << " x " << ry;
  }
}

}  // namespace
}  // namespace fiab
