#pragma once

#include <string>

#include "platform/graphics_mode.h"

namespace fiab {

class GraphicsDevice;
struct Machine;

// Device result codes of opening a graphics screen, and their texts.
inline constexpr int kGraphicsOk = 0;
inline constexpr int kGraphicsNoAdapter = -2;         // no display to show a screen on
inline constexpr int kGraphicsModeUnavailable = -10;  // the display cannot show that mode
inline constexpr int kGraphicsDeviceFailed = -11;     // the display refused to start
std::string GraphicsErrorText(int code);

// Asks the backend for the screen and, when it opens, resets the device to
// that mode. Returns the device code.
int OpenGraphicsScreen(Machine& machine, GraphicsMode mode);
// Leaves graphics; the text console shows again.
void CloseGraphicsScreen(Machine& machine);

// The program's two screens: open the mode, draw the outer frame from (0, 0)
// to (largest x - 1, 199) in the highest colour. When the screen cannot be
// opened: a 1000 Hz tone for 500 ms, "EROARE : " and the device's text on the
// console, and the program ends with exit code 1 (throws ProgramExit).
void OpenMediumResScreen(Machine& machine);
void OpenHighResScreen(Machine& machine);

// The whole 320x200 screen as the drawing window, with clipping: the window
// the menus, the viewer, the about box and the line and bar charts leave
// behind (on the 640x200 screen, its left half).
void SetMediumScreenWindow(GraphicsDevice& graphics);

}  // namespace fiab
