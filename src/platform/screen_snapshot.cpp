/*
 * Copies what is on display out of the graphics device or the text console into a snapshot the
 * caller owns. TakeSnapshot selects the source; both capture functions reset the whole snapshot
 * through StartSnapshot and then fill in only the fields of their own source.
 */
#include "platform/screen_snapshot.h"

#include "platform/graphics_device.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

// Only the part that shows is kept; the other stays empty, so two snapshots
// of the same picture compare equal whatever lies underneath.
void StartSnapshot(Showing showing, ScreenSnapshot& snapshot) {
  // The defaulted comparison covers every field, so each one is reset here; one left stale would
  // make equal pictures differ.
  snapshot.showing = showing;
  snapshot.mode = GraphicsMode::kMedium320x200;
  snapshot.background_shade = 0;
  snapshot.width_px = 0;
  snapshot.height_px = 0;
  snapshot.pixels.clear();
  snapshot.cells.clear();
  snapshot.cursor_column = 0;
  snapshot.cursor_row = 0;
}

}  // namespace

void TakeSnapshot(const GraphicsDevice& graphics, const TextConsole& console, Showing showing,
                  CursorCapture cursor, ScreenSnapshot& snapshot) {
  if (showing == Showing::kGraphics) {
    TakeGraphicsSnapshot(graphics, snapshot);
  } else {
    TakeConsoleSnapshot(console, cursor, snapshot);
  }
}

void TakeGraphicsSnapshot(const GraphicsDevice& graphics, ScreenSnapshot& snapshot) {
  // This has to come first, since it would wipe whatever was already captured.
  StartSnapshot(Showing::kGraphics, snapshot);
  const Framebuffer& picture = graphics.framebuffer();
  snapshot.mode = graphics.mode();
  snapshot.background_shade = graphics.background_shade();
  snapshot.width_px = picture.width;
  snapshot.height_px = picture.height;
  snapshot.pixels.assign(picture.pixels.begin(), picture.pixels.end());
}

void TakeConsoleSnapshot(const TextConsole& console, CursorCapture cursor,
                         ScreenSnapshot& snapshot) {
  StartSnapshot(Showing::kConsole, snapshot);
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      // Pushing row by row puts a character at (row - 1) * 80 + column - 1, the index PaintConsole
      // reads.
      snapshot.cells.push_back(console.CharAt(column, row));
    }
  }
  // Otherwise the cursor stays at 0, 0, so moving it alone does not make two snapshots differ.
  if (cursor == CursorCapture::kShown) {
    snapshot.cursor_column = console.CursorColumn();
    snapshot.cursor_row = console.CursorRow();
  }
}

}  // namespace fiab
