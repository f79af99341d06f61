#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics_mode.h"

namespace fiab {

class GraphicsDevice;
class TextConsole;

// Which of the two pictures a backend shows: the text console, or the
// graphics screen while one is open.
enum class Showing { kConsole, kGraphics };

// Whether the console's cursor belongs to the picture: the window draws it,
// the runner's text frames have no place for it.
enum class CursorCapture { kShown, kLeftOut };

// Everything that shows on the screen at one moment, copied out of the
// device or the console, so a backend can tell whether the picture changed
// and paint it later. Taking a snapshot into an old one reuses its memory.
struct ScreenSnapshot {
  Showing showing = Showing::kConsole;
  // The graphics screen: its geometry, background shade and colour indices.
  GraphicsMode mode = GraphicsMode::kMedium320x200;
  int background_shade = 0;
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint8_t> pixels;
  // The console: its 80x25 characters row by row, and the cursor (column and
  // row from 1; 0 and 0 when the cursor is left out).
  std::string cells;
  int cursor_column = 0;
  int cursor_row = 0;

  bool operator==(const ScreenSnapshot&) const = default;
};

// The snapshot of what shows: the graphics screen or the console.
void TakeSnapshot(const GraphicsDevice& graphics, const TextConsole& console, Showing showing,
                  CursorCapture cursor, ScreenSnapshot& snapshot);
void TakeGraphicsSnapshot(const GraphicsDevice& graphics, ScreenSnapshot& snapshot);
void TakeConsoleSnapshot(const TextConsole& console, CursorCapture cursor,
                         ScreenSnapshot& snapshot);

}  // namespace fiab
